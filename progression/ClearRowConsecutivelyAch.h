#pragma once
// Clear lines in targetRows moves in a row (the board's clear streak).

#include "progression/BaseAch.h"

#include "infra/Messages.h"

namespace tessara {

class ClearRowConsecutivelyAch : public BaseAch, public Events::IHandle<Events::LineClearedMessage> {
public:
    int targetRows = 1;

    void Handle(const Events::LineClearedMessage& message) override {
        if (message.streak >= targetRows && !IsTutorial()) ChangeProgress(100);
    }

protected:
    bool ReadSettings(const engine::Json& json, std::string& error) override {
        return ReadPositive(json, "targetRows", targetRows, error);
    }
};

} // namespace tessara
