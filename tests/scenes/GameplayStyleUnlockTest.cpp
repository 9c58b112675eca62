// Styles unlocked by play in the real gameplay scene, through dragged shapes.

#include "scenes/GameplaySceneFixture.h"

#include "ui/StyleNotificationBar.h"
#include "ui/tutorial/BaseTutorialStep.h"
#include "ui/tutorial/TutorialManager.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tessara::testing {
namespace {

class LineTilesRecorder : public Events::IHandle<Events::LineClearedMessage> {
public:
    LineTilesRecorder() { Events::EventAggregator::Subscribe(this); }
    ~LineTilesRecorder() override { Events::EventAggregator::Unsubscribe(this); }
    void Handle(const Events::LineClearedMessage& message) override {
        lineTiles.push_back(message.lineTilesAmount);
    }
    std::vector<int> lineTiles;
};

using GameplayStyleUnlock = GameplaySceneTest;

TEST_F(GameplayStyleUnlock, TwoFullLinesInOneMoveUnlockForestAndTheBannerAnnouncesIt) {
    LoadScene();
    Frames(1);
    ASSERT_EQ(board->Size, 8);
    ASSERT_FALSE(StyleManager::GetStyleFromId("forest")->IsUnlocked());
    // Rows 0 and 1 are full but for their first cells, which a vertical domino fills.
    for (int x = 1; x < board->Size; ++x)
        for (int y = 0; y < 2; ++y)
            Stack(x, y);
    Offer({Def("Domino", {{0, 0}, {0, 1}})});
    LineTilesRecorder recorder;
    ASSERT_TRUE(DropOn(0, {0, 0}));

    EXPECT_EQ(recorder.lineTiles, std::vector<int>{16});
    EXPECT_TRUE(PlayerDataManager::IsStyleUnlocked("forest"));
    EXPECT_EQ(StyleManager::NewStyleCount(), 1);
    StyleNotificationBar* bar = StyleNotificationBar::Instance();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->_styleName.Get()->text(), "Forest");

    // In from above the edge over a second, a second in view, a second of fading, then back up.
    auto y = [&] { return bar->_rectTransform.Get()->anchoredPosition.y; };
    Frames(62);
    EXPECT_NEAR(y(), StyleNotificationBar::shownY, 0.5f);
    Frames(50);
    EXPECT_FLOAT_EQ(bar->_canvasGroup.Get()->alpha, 1);
    Frames(30);
    EXPECT_LT(bar->_canvasGroup.Get()->alpha, 0.9f);
    Frames(60);
    EXPECT_FLOAT_EQ(y(), StyleNotificationBar::hiddenY);
    EXPECT_FLOAT_EQ(bar->_canvasGroup.Get()->alpha, 1);
}

class TutorialStyleUnlock : public GameplaySceneTest {
protected:
    TutorialStyleUnlock() { pastTutorial = false; }

    bool ReachStep(TutorialManager& tutorial, int number) {
        return engine.StepUntil(
            [&] {
                const BaseTutorialStep* step = tutorial.CurrentStep();
                return tutorial.CurrentIndex() == number && step && !step->IsEnding();
            },
            60 * 20, Frame);
    }
};

// The tutorial's second step clears a column of two-high stacks on its side-6 board: 12 line tiles, as
// many as two full lines, in the second clearing move in a row. In a game that would unlock Forest.
TEST_F(TutorialStyleUnlock, TheTutorialsClearsUnlockNothing) {
    LoadScene();
    auto* tutorial = engine.world().FindObjectOfType<TutorialManager>();
    ASSERT_TRUE(tutorial && tutorial->IsRunning());
    Frames(1);
    LineTilesRecorder recorder;
    ASSERT_TRUE(ReachStep(*tutorial, 1));
    ASSERT_TRUE(DropOn(0, {2, 4}));
    ASSERT_TRUE(ReachStep(*tutorial, 2));
    ASSERT_TRUE(DropOn(0, {5, 0}));
    Frames(2);
    ASSERT_EQ(recorder.lineTiles, (std::vector<int>{6, 12}));
    EXPECT_FALSE(PlayerDataManager::IsStyleUnlocked("forest"));
    EXPECT_EQ(StyleManager::NewStyleCount(), 0);
}

} // namespace
} // namespace tessara::testing
