#pragma once
// An orthographic camera. It looks along its object's forward axis (+z when unrotated); the view is
// orthographicSize world units from the centre to the top edge, and as wide as the drawing surface's
// aspect ratio asks. Screen points are pixels with the origin at the bottom-left (as Input has them);
// the third coordinate of a screen point is the depth in world units in front of the camera.

#include "engine/math/Math.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

class Camera : public Component {
public:
    // Half the view's height in world units.
    float orthographicSize = 5;
    // What the frame is cleared to before anything is drawn.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // Objects whose centre lies nearer than nearClipPlane or farther than farClipPlane (world units
    // along the view direction) are not drawn.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // The scene's main camera; Camera::main() prefers it over untagged cameras.
    bool isMainCamera = false;

    // The first active, enabled camera tagged main in the running engine's world, else the first
    // active, enabled camera, else nullptr.
    static Camera* main();
    static Camera* FindMain(const World& world);

    // Size of the surface the camera draws on, in pixels (the renderer's backend; 1080x1920 when no
    // engine is running).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

    // screen = (x pixels, y pixels from the bottom, depth in front of the camera in world units).
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // The inverse: (x pixels, y pixels from the bottom, depth in world units).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The ray through a screen point, starting on the camera's plane, along the view direction.
    Ray ScreenPointToRay(Vec3 screen) const;

    // World -> pixels with the origin at the top-left (the backends' convention); the z of the result
    // is the depth in world units. Used by the renderer for a whole frame at a time.
    Mat4 WorldToPixelMatrix(int width, int height) const;
};

} // namespace engine
