// The game-over screen from its template: scores, the menu button's timing with and without a new
// high score, the reward panel routine, the menu mark, and the multiplier needle.

#include "ui/GameOverPopup.h"
#include "scenes/SceneLook.h"
#include "ui/Niddle.h"
#include "ui/PopupRegistry.h"
#include "ui/PopupTemplates.h"
#include "ui/Pressclick.h"

#include "engine/Engine.h"
#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

#include <gtest/gtest.h>

using namespace tessara;

namespace {

// Runs the popup by itself on a bare canvas, with no scene loaded. A test has to call Open before
// anything else, because popup is null until then and the helpers below read through it.
class GameOverScreen : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60;
    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.inMemorySettings = true;
        return config;
    }
    engine::Engine engine{Config()};
    GameOverPopup* popup = nullptr;
    int menuCalls = 0;
    // Read inside the menu callback rather than after the click, so it tells whether the mark was
    // already set at the moment the screen handed over to the menu.
    bool markedBeforeMenu = false;

    void Open(int score, int highscore) {
        RegisterPopups(engine.resources());
        engine::GameObject* canvas = CreateCanvas();
        engine::GameObject* object =
            engine.resources().Instantiate(GameOverPopup::Path, &canvas->transform());
        ASSERT_NE(object, nullptr);
        popup = object->GetComponent<GameOverPopup>();
        ASSERT_NE(popup, nullptr);
        popup->Init(
            score, highscore, [] { FAIL() << "the screen offers no restart"; },
            [this] {
                ++menuCalls;
                markedBeforeMenu = Pressclick::IsSet();
            });
    }
    bool MenuShown() const { return popup->menuButton->gameObject().activeSelf(); }
    bool RewardShown() const { return popup->reward->activeSelf(); }
    // Advances to `seconds` after the screen opened.
    void AdvanceTo(double seconds) { engine.Advance(seconds - engine.time().time, Frame); }
};

TEST_F(GameOverScreen, ShowsTheScoresAndTheMenuOnlyAfterTheRewardOffer) {
    Open(120, 120);
    EXPECT_EQ(popup->currentScoreText->text(), "120");
    EXPECT_EQ(popup->highscoreText->text(), "120");
    EXPECT_FALSE(popup->IsCelebrating()) << "an equal score is no new high score";
    EXPECT_FALSE(popup->restartButton->gameObject().activeSelf());

    EXPECT_TRUE(RewardShown());
    EXPECT_FALSE(popup->nothanks->activeSelf());
    AdvanceTo(3.1);
    EXPECT_TRUE(popup->nothanks->activeSelf());
    // Targets are absolute times, not steps: coming from 3.1, this call runs just the remaining
    // 4.0 seconds. The reward offer goes away first and the menu button follows by 7.6, so the
    // check between them catches the gap.
    AdvanceTo(7.1);
    EXPECT_FALSE(RewardShown());
    EXPECT_FALSE(MenuShown());
    AdvanceTo(7.6);
    EXPECT_TRUE(MenuShown());

    ASSERT_TRUE(engine::ui::ClickButton(popup->menuButton.Get()));
    EXPECT_EQ(menuCalls, 1);
    EXPECT_TRUE(markedBeforeMenu) << "\"Okpress\" is stored before leaving for the menu";
}

TEST_F(GameOverScreen, ANewHighscoreIsCelebratedAndFreesTheMenuEarly) {
    Open(500, 200);
    ASSERT_TRUE(popup->IsCelebrating());
    int fanfares = 0;
    engine::Connection onHighscoreAudio = popup->OnHighscoreAudio.Connect([&] { ++fanfares; });
    // Taken before any time passes, because the current score is expected to end up at the height
    // the high score label has now.
    const float highscoreY = popup->highscoreText->GetComponent<engine::RectTransform>()->anchoredPosition.y;

    // The two stops bracket the menu button's appearance: the fanfare has sounded by 1.5 while the
    // button is still hidden, and at 1.65 it is there. Without a new high score the button is
    // still missing at 7.1.
    AdvanceTo(1.5);
    EXPECT_EQ(fanfares, 1);
    EXPECT_FALSE(MenuShown());
    AdvanceTo(1.65);
    EXPECT_TRUE(MenuShown());
    EXPECT_TRUE(RewardShown()) << "the reward offer is still on";
    EXPECT_NEAR(popup->highscoreText->color.a, 0, 1e-3);
    EXPECT_NEAR(popup->currentScoreText->GetComponent<engine::RectTransform>()->anchoredPosition.y,
                highscoreY, 1e-3);
}

TEST_F(GameOverScreen, BecomingVisibleAgainOffersTheRewardAgain) {
    Open(10, 50);
    AdvanceTo(8);
    ASSERT_TRUE(MenuShown());
    popup->Panel_Off();
    popup->gameObject().SetActive(true);
    EXPECT_TRUE(RewardShown());
    EXPECT_FALSE(MenuShown());
}

TEST_F(GameOverScreen, TheNeedleTakesTheZoneItEntersAndTheRewardMultipliesTheShownScore) {
    Open(40, 100);
    auto* needle = engine::ui::FindWidget<Niddle>(&popup->gameObject(), "Niddle");
    ASSERT_NE(needle, nullptr);

    // A reward before the needle touched any zone shows 0.
    needle->Current_Multi();
    EXPECT_EQ(popup->currentScoreText->text(), "0");
    // Current_Multi stops the needle, so the tweens are set going again here; otherwise the swing
    // checked further down would not move.
    engine::Tweens::PlayAll();

    needle->EnterZone("4x");
    EXPECT_EQ(needle->No, 4);
    needle->EnterZone("7x");
    EXPECT_EQ(needle->No, 4) << "an unknown zone changes nothing";

    // The swing crosses the first zone (2x, 0 to 105 units) within its first frames.
    needle->No = 0;
    AdvanceTo(0.05);
    // The 2 must come from the swing, since No was cleared from the 4 that EnterZone had left in
    // it.
    EXPECT_EQ(needle->No, 2);
    AdvanceTo(0.2);
    EXPECT_GT(needle->No, 2);

    needle->Current_Multi();
    // The zone in which the needle stops is not fixed by the test, so the expected text is worked
    // out from No: with No at 4 it would be "160", while FinalScore stays 40.
    EXPECT_EQ(popup->currentScoreText->text(), std::to_string(40 * needle->No));
    const float stoppedAt = needle->transform().localPosition().x;
    AdvanceTo(0.5);
    EXPECT_FLOAT_EQ(needle->transform().localPosition().x, stoppedAt) << "the needle stops where it is";
    EXPECT_EQ(popup->FinalScore(), 40) << "only the display is multiplied";
}

} // namespace
