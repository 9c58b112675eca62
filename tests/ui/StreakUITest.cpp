// A day marker of the gift window: the tick and the opacity follow the marker's state, and a marker
// missing one of its parts still changes the other.

#include "ui/StreakUI.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

namespace tessara {
namespace {

TEST(StreakUI, TickAndOpacityFollowTheDayState) {
    engine::EngineConfig config;
    config.inMemorySettings = true;
    engine::Engine e(config);
    auto* object = engine::GameObject::Create("Day1");
    auto* marker = object->AddComponent<StreakUI>();
    marker->group = object->AddComponent<engine::CanvasGroup>();
    engine::GameObject* tick = engine::GameObject::Create("Checkmark", &object->transform());
    marker->checkmark = tick;

    marker->SetActive(false);
    EXPECT_FALSE(tick->activeSelf());
    EXPECT_FLOAT_EQ(marker->group->alpha, 0.6f);
    marker->SetActive(true);
    EXPECT_TRUE(tick->activeSelf());
    EXPECT_FLOAT_EQ(marker->group->alpha, 1.0f);

    // Without its tick (destroyed with a rebuilt window) the marker still dims.
    engine::GameObject::Destroy(tick);
    e.Step(1.0f / 60);
    marker->SetActive(false);
    EXPECT_FLOAT_EQ(marker->group->alpha, 0.6f);
    marker->group.Reset();
    marker->SetActive(true);
}

} // namespace
} // namespace tessara
