/*
 * Chooses the camera in use and converts points between its pixels and the world. The conversions
 * share one model: the object's position and its rotated right, up and forward axes, with
 * orthographicSize as half the view's height and the width following from the aspect ratio. Depth
 * is measured along forward and leaves x and y unchanged, as there is no perspective. The point
 * conversions take their pixel size from the running backend, while WorldToPixelMatrix uses the
 * size it is given.
 */
#include "engine/render/Camera.h"

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// The view's reference size when no engine (and so no drawing surface) exists.
constexpr int DefaultWidth = 1080;
constexpr int DefaultHeight = 1920;

const RenderBackend* RunningBackend() {
    if (!Engine::Exists()) return nullptr;
    return Engine::Instance().renderer().backend();
}
} // namespace

Camera* Camera::main() {
    if (!Engine::Exists()) return nullptr;
    return FindMain(Engine::Instance().world());
}

Camera* Camera::FindMain(const World& world) {
    // The world keeps its cameras in creation order, so this is asked every frame without a search of
    // every component.
    Camera* first = nullptr;
    // Cameras on their way to destruction stay out of the choice, as do disabled ones and those on
    // inactive objects. A tagged camera ends the search; the first usable untagged one is only
    // remembered, since a tagged one may follow it.
    const ComponentList& cameras = world.Tracked<Camera>();
    for (size_t i = 0; i < cameras.size(); ++i) {
        auto* camera = static_cast<Camera*>(cameras[i]);
        if (!camera || camera->IsDestroyPending() || !camera->enabled()) continue;
        const GameObject& object = camera->gameObject();
        if (object.IsDestroyPending() || !object.activeInHierarchy()) continue;
        if (camera->isMainCamera) return camera;
        if (!first) first = camera;
    }
    return first;
}

int Camera::pixelWidth() const {
    const RenderBackend* backend = RunningBackend();
    // Width and height fall back separately when the backend is absent or reports no size, so
    // aspect() and the conversions below never divide by a zero pixel size.
    return backend && backend->Width() > 0 ? backend->Width() : DefaultWidth;
}

int Camera::pixelHeight() const {
    const RenderBackend* backend = RunningBackend();
    return backend && backend->Height() > 0 ? backend->Height() : DefaultHeight;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Transform& t = transform();
    Quat q = t.rotation();
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * aspect();
    // Maps 0..width to -1..1 across the view. On a 1080x1920 surface with orthographicSize 5,
    // halfWidth is 2.8125, so x = 810 gives nx = 0.5 and a point 1.40625 units right of the
    // centre.
    float nx = screen.x / static_cast<float>(pixelWidth()) * 2 - 1;
    float ny = screen.y / static_cast<float>(pixelHeight()) * 2 - 1;
    return t.position() + q * Vec3::Right() * (nx * halfWidth) + q * Vec3::Up() * (ny * halfHeight) +
           q * Vec3::Forward() * screen.z;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Transform& t = transform();
    Quat q = t.rotation();
    Vec3 v = world - t.position();
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * aspect();
    float x = (Vec3::Dot(v, q * Vec3::Right()) / halfWidth * 0.5f + 0.5f) * static_cast<float>(pixelWidth());
    float y = (Vec3::Dot(v, q * Vec3::Up()) / halfHeight * 0.5f + 0.5f) * static_cast<float>(pixelHeight());
    return {x, y, Vec3::Dot(v, q * Vec3::Forward())};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    return Ray{ScreenToWorldPoint({screen.x, screen.y, 0}), transform().forward().Normalized()};
}

Mat4 Camera::WorldToPixelMatrix(int width, int height) const {
    const Transform& t = transform();
    Quat q = t.rotation();
    Vec3 p = t.position();
    Vec3 right = q * Vec3::Right(), up = q * Vec3::Up(), forward = q * Vec3::Forward();
    float w = static_cast<float>(width), h = static_cast<float>(height);
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * w / h;
    float sx = w / (2 * halfWidth);  // pixels per world unit across
    float sy = h / (2 * halfHeight); // pixels per world unit down (screen y grows downwards)
    Mat4 m;
    // The first index is the column, so m[3] holds the translation that puts the camera's position
    // at the centre pixel. The y row is negated because pixel rows grow downwards.
    m.m[0][0] = right.x * sx;
    m.m[1][0] = right.y * sx;
    m.m[2][0] = right.z * sx;
    m.m[3][0] = -Vec3::Dot(p, right) * sx + w / 2;
    m.m[0][1] = -up.x * sy;
    m.m[1][1] = -up.y * sy;
    m.m[2][1] = -up.z * sy;
    m.m[3][1] = Vec3::Dot(p, up) * sy + h / 2;
    m.m[0][2] = forward.x;
    m.m[1][2] = forward.y;
    m.m[2][2] = forward.z;
    m.m[3][2] = -Vec3::Dot(p, forward);
    m.m[0][3] = m.m[1][3] = m.m[2][3] = 0;
    m.m[3][3] = 1;
    return m;
}

} // namespace engine
