#pragma once
// A row-wide button of the settings popups: its caption on the left and an on/off switch on the right,
// whose knob slides with the animator's "On" flag (the row's toggle drives it).

#include "engine/math/Math.h"

namespace engine {
class Button;
class Image;
class Toggle;
class Transform;
} // namespace engine

namespace tessara {

namespace SwitchColors {
inline constexpr engine::Color On{0.3f, 0.75f, 0.45f, 1};
inline constexpr engine::Color Off{0.35f, 0.37f, 0.45f, 1};
} // namespace SwitchColors

struct SwitchRow {
    engine::Button* button = nullptr;
    engine::Image* track = nullptr;
    engine::Toggle* toggle = nullptr;

    // Shows `on` on the switch: the track's colour and the knob's side.
    void Show(bool on) const;
};

// A row of `size` centred `y` units below the top of `panel`, with the localized caption `captionId`.
SwitchRow MakeSwitchRow(engine::Transform& panel, const char* name, const char* captionId, float y,
                        engine::Vec2 size = {800, 130}, float captionSize = 52);

} // namespace tessara
