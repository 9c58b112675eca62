#pragma once
// Empty the board in a running game that has reached at least targetStage (counting from 0).

#include "progression/BaseAch.h"

#include "infra/Messages.h"

namespace tessara {

class ClearAllTilesAch : public BaseAch, public Events::IHandle<Events::BoardEmptiedMessage> {
public:
    int targetStage = 0;

    void Handle(const Events::BoardEmptiedMessage& message) override;

protected:
    bool ReadSettings(const engine::Json& json, std::string& error) override;
};

} // namespace tessara
