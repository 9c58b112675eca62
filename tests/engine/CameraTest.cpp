/*
 * Checks how an orthographic camera converts between world points, screen pixels and rays, and
 * which camera counts as the main one. Screen points count pixels from the bottom left and carry
 * the distance in front of the camera in z. The fixed surface size lets the unturned camera's
 * results be worked out by hand, while turned cameras are checked by converting there and back.
 */
#include "engine/render/Camera.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// A null-rendered engine whose surface is 400 x 800 pixels (aspect 0.5).
struct CameraFixture : ::testing::Test {
    CameraFixture() : engine(Config()) {}
    // Static because the constructor calls it while the engine member is still being initialised.
    static EngineConfig Config() {
        EngineConfig c;
        c.inMemorySettings = true;
        c.width = 400;
        c.height = 800;
        return c;
    }
    // The size is half the height of the view in world units; the width follows from the surface's
    // aspect.
    Camera* MakeCamera(Vec3 position, Vec3 euler, float size) {
        GameObject* o = GameObject::Create("Camera");
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        Camera* c = o->AddComponent<Camera>();
        c->orthographicSize = size;
        return c;
    }
    Engine engine;
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST_F(CameraFixture, ScreenCornersMapToTheViewEdges) {
    Camera* cam = MakeCamera({1, 2, -10}, {0, 0, 0}, 5);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
    // Centre of the screen at depth 3: straight ahead of the camera.
    ExpectNear(cam->ScreenToWorldPoint({200, 400, 3}), {1, 2, -7});
    // Bottom-left and top-right corners: half width = size * aspect = 2.5, half height = 5.
    ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {-1.5f, -3, 0});
    // With the camera at (1, 2, -10) this corner is 1 + 2.5 = 3.5 across, 2 + 5 = 7 up and -10 +
    // 10 = 0 deep.
    ExpectNear(cam->ScreenToWorldPoint({400, 800, 10}), {3.5f, 7, 0});
}

TEST_F(CameraFixture, ScreenAndWorldRoundTripForATurnedCamera) {
    Camera* cam = MakeCamera({3, -1, -8}, {20, 35, 10}, 7);
    // The last point lies outside the 400 x 800 surface on purpose: the conversion must carry on
    // past the edges, not clamp to them.
    for (Vec3 screen : {Vec3{0, 0, 1}, Vec3{123, 456, 8}, Vec3{400, 800, 0.5f}, Vec3{-50, 900, 20}}) {
        Vec3 world = cam->ScreenToWorldPoint(screen);
        ExpectNear(cam->WorldToScreenPoint(world), screen);
    }
    Vec3 p{0.5f, 2, 4};
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
}

TEST_F(CameraFixture, RayStartsOnTheCameraPlaneAlongItsForward) {
    Camera* cam = MakeCamera({0, 0, -10}, {30, 0, 0}, 5);
    // Depth 0 puts the matching world point on the camera's own plane, which is where the ray has
    // to begin.
    Vec3 screen{100, 700, 0};
    Ray ray = cam->ScreenPointToRay(screen);
    ExpectNear(ray.direction, cam->transform().forward());
    ExpectNear(ray.origin, cam->ScreenToWorldPoint(screen));
    // Every point of the ray projects back onto the same screen point.
    Vec3 along = cam->WorldToScreenPoint(ray.GetPoint(6));
    // Orthographic rays run parallel to the camera's forward, so moving 6 units along one changes
    // only the depth.
    ExpectNear(along, {100, 700, 6});
}

TEST_F(CameraFixture, PixelMatrixAgreesWithWorldToScreen) {
    Camera* cam = MakeCamera({2, 1, -10}, {10, 20, 30}, 4);
    Mat4 m = cam->WorldToPixelMatrix(400, 800);
    Vec3 p{1, -2, 3};
    Vec3 pixels = m.MultiplyPoint(p);
    Vec3 screen = cam->WorldToScreenPoint(p);
    // Same point, with the vertical axis counted from the top.
    ExpectNear(pixels, {screen.x, 800 - screen.y, screen.z});
}

TEST_F(CameraFixture, MainPrefersTheTaggedActiveCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({}, {}, 5);
    Camera* tagged = MakeCamera({}, {}, 5);
    // While neither camera is tagged, the one created first wins.
    EXPECT_EQ(Camera::main(), first);
    tagged->isMainCamera = true;
    EXPECT_EQ(Camera::main(), tagged);
    // The tag does not help a camera whose object is inactive, so the choice falls back to the
    // untagged one. Disabling that component as well leaves no candidate.
    tagged->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
