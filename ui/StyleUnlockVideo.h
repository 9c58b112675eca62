#pragma once
// Puts the ads manager's rewarded video behind the style picker's watch-video button (the Deep Sea
// Cathedral unlock). Installed once the ad networks have started; until then the picker says that
// no video is available.

namespace tessara {

class StyleUnlockVideo {
public:
    static void Install();
};

} // namespace tessara
