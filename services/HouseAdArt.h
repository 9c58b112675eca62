#pragma once
// The house ads' creatives and the views that show them: Tessara's own promotions (the styles, the
// starter pack, unlimited play) drawn with the engine's UI - a banner strip, a 300 x 250 rectangle and
// the full-screen card. Sizes are canvas units of the 1080 x 1920 reference canvas; one density-free
// pixel of a phone is `dp` canvas units.

#include "services/AdNetworkService.h"

#include "engine/math/Math.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace tessara {

class HouseAdCard;

namespace HouseAdArt {

inline constexpr float dp = 1080.0f / 412.0f;
inline constexpr engine::Vec2 bannerSize{1080, 50 * dp};
inline constexpr engine::Vec2 mrecSize{300 * dp, 250 * dp};

struct Creative {
    const char* title;
    const char* body;
    std::array<engine::Color, 4> palette;
};

int CreativeCount();
const Creative& CreativeAt(int index);

// A full-width strip at the top or bottom edge (other positions use their nearer edge).
engine::GameObject* BuildBanner(engine::Transform& canvas, int creative, AdPosition position);
// The rectangle at its corner or edge, moved by `offset` canvas units.
engine::GameObject* BuildMrec(engine::Transform& canvas, int creative, AdPosition position,
                              engine::Vec2 offset);
// The card of an interstitial, rewarded or app-open ad, with its countdown of `seconds`.
HouseAdCard* BuildCard(engine::Transform& canvas, AdKind kind, int creative, float seconds,
                       AdNetworkService::ShowEvents events);

} // namespace HouseAdArt

} // namespace tessara
