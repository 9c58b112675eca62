#pragma once
// Clear targetRows lines' worth of tiles in one move: the move's cleared tiles, special tiles
// included, against targetRows times the board's side.

#include "progression/BaseAch.h"

#include "infra/Messages.h"

namespace tessara {

class ClearRowConcurrentAch : public BaseAch, public Events::IHandle<Events::LineClearedMessage> {
public:
    int targetRows = 1;

    void Handle(const Events::LineClearedMessage& message) override;

protected:
    bool ReadSettings(const engine::Json& json, std::string& error) override;
};

} // namespace tessara
