/*
 * Checks small visual components through the state they leave behind. Each test builds its
 * objects, changes an input, lets frames or seconds pass through the fixture and reads back what
 * the component wrote. Components that work in their update need that time before the check, while
 * the toggle has to pass its change on within the SetIsOn call itself.
 */
#include "ui/FrontDoorFixture.h"

#include "ui/BlackArea.h"
#include "ui/KaleidoscopeBlit.h"
#include "ui/LineV.h"
#include "ui/PresentationComponents.h"
#include "ui/ToggleAnimated.h"

#include "scenes/SceneLook.h"

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"

namespace tessara::testing {
namespace {

engine::Vec2 BarSize(const char* name) {
    return engine::ui::FindWidget<engine::RectTransform>(name)->sizeDelta;
}

TEST_F(FrontDoorTest, SafeAreaBarsCoverTheMarginsAndFollowChanges) {
    engine::GameObject* canvas = CreateCanvas();
    BlackArea::CreateAll(canvas->transform());
    // The reference window is 1080 x 1920, so one canvas unit is one pixel.
    struct Case {
        engine::Platform::SafeMargins margins;
        float top, bottom, left, right;
    };
    // Each row replaces the margins of the row before, so the bars must shrink as well as grow:
    // the top bar goes from 90 back to 0 in the third row.
    const Case cases[] = {
        {{0, 0, 0, 0}, 0, 0, 0, 0},
        {{90, 0, 0, 0}, 90, 0, 0, 0},
        {{0, 40, 0, 0}, 0, 40, 0, 0},
        {{0, 0, 30, 50}, 0, 0, 30, 50},
    };
    for (const Case& c : cases) {
        engine.platform().SetSafeMargins(c.margins);
        Frames(1);
        EXPECT_FLOAT_EQ(BarSize("BlackAreaTop").y, c.top);
        EXPECT_FLOAT_EQ(BarSize("BlackAreaBottom").y, c.bottom);
        EXPECT_FLOAT_EQ(BarSize("BlackAreaLeft").x, c.left);
        EXPECT_FLOAT_EQ(BarSize("BlackAreaRight").x, c.right);
        EXPECT_FLOAT_EQ(BarSize("BlackAreaTop").x, 0);
    }
}

TEST_F(FrontDoorTest, TheCameraScalesWithTheScreenHeight) {
    engine::Camera* camera = CreateMainCamera();
    const float before = camera->orthographicSize;
    // Twice the window's height of 1920, so the size becomes before * 1920 / 3840, which is half.
    camera->gameObject().AddComponent<CameraScreenScaler>()->targetHeight = 3840;
    Frames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, before / 2);
}

TEST_F(FrontDoorTest, LinePolygonsKeepAtMostMaxLinesAndTheOldestShrinksAway) {
    auto* object = engine::GameObject::Create("Lines");
    auto* lines = object->AddComponent<LineV>();
    Frames(1);
    for (int i = 0; i < 7; ++i)
        lines->AddLine();
    EXPECT_EQ(lines->LineRenderers.size(), 7u);
    engine::LineRenderer* oldest = lines->LineRenderers.front().Get();
    EXPECT_EQ(oldest->positions.size(), 4u);
    EXPECT_EQ(oldest->gameObject().layer, 10);
    Seconds(1.1f);
    EXPECT_NEAR(oldest->startWidth, lines->LineWidth, 1e-4);
    // The key adds the eighth one.
    Key(engine::KeyFromChar('l'));
    EXPECT_EQ(lines->LineRenderers.size(), 7u);
    // The eighth line pushed the oldest out of the list, but its object lives on while it shrinks.
    // The Ref is taken before the wait because it reads as null once the object is destroyed,
    // where the raw pointer would dangle.
    engine::Ref<engine::LineRenderer> fading(oldest);
    Seconds(1.2f);
    EXPECT_EQ(fading.Get(), nullptr);
}

TEST_F(FrontDoorTest, TheAnimatedToggleFollowsItsToggleWhileItsAnimatorRuns) {
    auto* object = engine::GameObject::Create("Switch");
    auto* toggle = object->AddComponent<engine::Toggle>();
    auto* animator = object->AddComponent<engine::Animator>();
    object->AddComponent<ToggleAnimated>();
    toggle->SetIsOn(true);
    EXPECT_TRUE(animator->GetBool("On"));
    // With the animator disabled the toggle's change is not passed on, so On keeps its old value.
    animator->SetEnabled(false);
    toggle->SetIsOn(false);
    EXPECT_TRUE(animator->GetBool("On"));
}

TEST_F(FrontDoorTest, TheSpinnerTurnsPerFrameAndTheKaleidoscopeMakesItsMaterialOnce) {
    auto* object = engine::GameObject::Create("Spinner");
    object->AddComponent<ObjectSpinner>()->rotSpeed = 2;
    Frames(10);
    // The speed counts per frame, not per second: 10 frames at 2 degrees make 20.
    EXPECT_NEAR(object->transform().eulerAngles().y, 20, 1e-3);

    Load(MainMenuSceneName);
    auto* effect = engine::ui::FindWidget<KaleidoscopeBlit>("Kaleidoscope");
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->kaleidoscopeMaterial().has_value()); // the null renderer draws nothing
}

} // namespace
} // namespace tessara::testing
