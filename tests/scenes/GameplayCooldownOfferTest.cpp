// Tapping a booster that is cooling down opens the reset-cooldown offer over a hidden game; closing it
// either way brings the game back. Without a started ad network a request for a video grants nothing.

#include "GameplaySceneFixture.h"

#include "ui/ResetBoosterCooldownPopup.h"

#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQueries.h"

namespace tessara::testing {
namespace {

class GameplayCooldownOffer : public GameplaySceneTest {
protected:
    BaseBooster* drill = nullptr;

    void SetUp() override {
        GameplaySceneTest::SetUp();
        PlayerDataManager::SaveBoosterUsedTime(BoosterType::Drill); // used a moment ago: cooling down
        LoadScene();
        Frames(2);
        drill = boosters->GetBooster(BoosterType::Drill);
        ASSERT_NE(drill, nullptr);
        ASSERT_TRUE(drill->IsOnCooldown());
    }

    ResetBoosterCooldownPopup* TapDrill() {
        std::optional<engine::Vec2> at = boosters->BoosterScreenPosition(BoosterType::Drill);
        if (!at) return nullptr;
        input.Press(*at);
        Frames(1);
        input.Release(*at);
        Frames(2);
        return engine.world().FindObjectOfType<ResetBoosterCooldownPopup>();
    }
};

TEST_F(GameplayCooldownOffer, EitherAnswerClosesTheOfferAndTheGameGoesOn) {
    for (const char* answer : {"WatchAdButton", "CloseButton"}) {
        SCOPED_TRACE(answer);
        engine::LogCapture log;
        ResetBoosterCooldownPopup* offer = TapDrill();
        ASSERT_NE(offer, nullptr);
        EXPECT_TRUE(log.Contains("OnBoosterCooldownTapped"));
        EXPECT_FALSE(manager->game->activeSelf());

        ASSERT_TRUE(
            engine::ui::ClickButton(engine::ui::FindWidget<engine::Button>(&offer->gameObject(), answer)));
        Frames(2);
        EXPECT_EQ(engine.world().FindObjectOfType<ResetBoosterCooldownPopup>(), nullptr);
        EXPECT_TRUE(manager->game->activeSelf());
        EXPECT_TRUE(drill->IsOnCooldown()) << "no network, no video, no reward";
    }
}

TEST_F(GameplayCooldownOffer, TheRewardResetsTheTappedBoosterAtOnce) {
    ASSERT_NE(TapDrill(), nullptr);
    manager->GiveReward();
    Frames(1);
    EXPECT_FALSE(drill->IsOnCooldown());
}

} // namespace
} // namespace tessara::testing
