#pragma once
// The starter pack offer's countdown label. Each refresh asks StarterPackManager, so an offer that
// has run out is ended the moment the label notices.

#include "persistence/CountdownLabel.h"

namespace tessara {

class StarterPackTimer : public CountdownLabel {
public:
    std::string GetTimeLeft() override;
};

} // namespace tessara
