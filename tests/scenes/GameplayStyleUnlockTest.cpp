// Styles unlocked by play in the real gameplay scene, through dragged shapes.

#include "scenes/GameplaySceneFixture.h"

#include "ui/StyleNotificationBar.h"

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

} // namespace
} // namespace tessara::testing
