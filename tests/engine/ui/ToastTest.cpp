/*
 * Follows a toast through its life by advancing the engine's clock, and checks that a second toast
 * replaces the first. The Ref handles turn false once their toast is gone, which is how the tests
 * see its end.
 */
#include "engine/ui/Toast.h"
#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiQueries.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
EngineConfig Config() {
    EngineConfig c;
    c.inMemorySettings = true;
    return c;
}
} // namespace

TEST(UiToast, ShowsFadesAndGoesAway) {
    Engine e(Config());
    Ref<Toast> toast = Toast::Show("Sorry, No Internet Connection!", Toast::LongSeconds);
    EXPECT_EQ(Toast::Current(), toast.Get());
    e.Advance(2.0);
    ASSERT_TRUE(toast);
    EXPECT_FLOAT_EQ(toast->alpha(), 1);
    // 3.25 s have now passed; alpha 0.5 with 0.25 s left means the fade takes the last 0.5 s.
    e.Advance(1.25); // 0.25 s before the end: half-way through the fade
    ASSERT_TRUE(toast);
    EXPECT_NEAR(toast->alpha(), 0.5f, 0.05f);
    e.Advance(0.5);
    EXPECT_FALSE(toast);
    EXPECT_EQ(Toast::Current(), nullptr);
}

TEST(UiToast, ANewToastReplacesTheOldOneAndNeitherTakesThePointer) {
    Engine e(Config());
    Ref<Toast> first = Toast::Show("Ads Removed!");
    Ref<Toast> second = Toast::Show("Sorry, No Video Available!");
    e.Step(1.0f / 60);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->message(), "Sorry, No Video Available!");
    // Paused game time does not keep it on screen.
    Time::SetTimeScale(0);
    // Puts the pointer on the toast's own panel, since anywhere else the check below would pass
    // without proving anything.
    ScriptedInput(e.input()).Move(ui::ScreenCenter(*ui::FindObject("ToastPanel")));
    e.Step(1.0f / 60);
    EXPECT_FALSE(ui::IsPointerOverUI());
    e.Advance(Toast::ShortSeconds);
    EXPECT_FALSE(second);
}
