#pragma once
// The parts every scene shares: the camera, the background gradient in the selected style's colours,
// the board's isometric tilt, and the screen-space canvas.

#include "engine/math/Math.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
} // namespace engine

namespace tessara {

// Isometric tilt of the board (and of the shapes shown beside it): a quarter-diagonal about z,
// then a tilt about x so that stacks rise towards the top of the screen.
inline constexpr engine::Vec3 BoardTiltEuler{52, 0, 45};

// Half the visible height of the 9:16 portrait view, in world units.
inline constexpr float ViewHalfHeight = 19.0f;

engine::Camera* CreateMainCamera();
// A background gradient object; its colours are the first gradient of the selected style, and its
// BackgroundGradientController blends them on.
engine::GameObject* CreateBackground();
// The root UI canvas (1080x1920 reference).
engine::GameObject* CreateCanvas();
// A text label on the canvas, anchored at `anchor` (0..1 of the canvas) with its centre at `offset`.
engine::GameObject* CreateLabel(engine::Transform& canvas, const char* name, const char* text, float size,
                                engine::Vec2 anchor, engine::Vec2 offset, engine::Color color);

} // namespace tessara
