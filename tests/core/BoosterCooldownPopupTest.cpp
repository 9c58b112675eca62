// The reset-cooldown offer: the art of the booster concerned, the buy option only with a store and
// without unlimited play, and the four outcome flags for the video, closing and purchases.

#include "ui/PopupRegistry.h"
#include "ui/ResetBoosterCooldownPopup.h"

#include "engine/Engine.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQueries.h"
#include "persistence/PlayerDataManager.h"
#include "scenes/SceneLook.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace tessara {
namespace {

using Outcome = std::array<bool, 4>; // show the video, purchase done, failed, cancelled

// Opens the cooldown popup on a canvas in a headless engine and checks what it offers and what it
// reports back. Open hands the popup its store, booster and callback, then runs one frame before a
// test looks at it. Every report is appended to outcomes, so a test can see a missing or repeated
// one. A purchase request is only parked in pendingPurchase, which lets the test play the store
// and choose when and how it answers.
class BoosterCooldownPopupTest : public ::testing::Test {
protected:
    // The lambda is called on the spot because the engine needs its finished config at
    // construction, before SetUp runs.
    engine::Engine engine{[] {
        engine::EngineConfig config;
        config.inMemorySettings = true;
        return config;
    }()};
    engine::GameObject* canvas = nullptr;
    std::vector<Outcome> outcomes;
    std::function<void(ResetBoosterCooldownPopup::PurchaseResult)> pendingPurchase;

    void SetUp() override {
        RegisterPopups(engine.resources());
        canvas = CreateCanvas();
    }
    // The player data is reached through static functions and could carry over into the next test.
    // TearDown runs before the fixture's members are destroyed, so the engine still exists here.
    void TearDown() override { PlayerDataManager::ResetForTests(); }

    ResetBoosterCooldownPopup* Open(BoosterType type, bool withStore) {
        engine::GameObject* object =
            engine.resources().Instantiate(ResetBoosterCooldownPopup::Path, &canvas->transform());
        auto* popup = object->GetComponent<ResetBoosterCooldownPopup>();
        // Without a store the service is left unset, which is the state in which the popup must
        // not offer the purchase.
        if (withStore)
            popup->SetPurchaseService([this](const std::string& product, auto answer) {
                EXPECT_EQ(product, "unlimited_play");
                pendingPurchase = std::move(answer);
            });
        popup->SetBooster(type);
        popup->Init([this](bool ad, bool bought, bool failed, bool cancelled) {
            outcomes.push_back({ad, bought, failed, cancelled});
        });
        engine.Step(1.0f / 60);
        return popup;
    }
    engine::Button* ButtonOf(ResetBoosterCooldownPopup* popup, const char* name) {
        return engine::ui::FindWidget<engine::Button>(&popup->gameObject(), name);
    }
};

TEST_F(BoosterCooldownPopupTest, ShowsTheBoostersArtAndOffersBuyingOnlyWithAStoreAndWithoutThePass) {
    struct Case {
        BoosterType type;
        bool store, ownsPass, drillArt, detonatorArt, buy;
    };
    // The last two rows each take away one condition of the buy option: first the store is
    // missing, then the pass is already owned. Undo has neither of the two pictures, so both stay
    // hidden.
    const Case cases[] = {
        {BoosterType::Drill, true, false, true, false, true},
        {BoosterType::Detonator, true, false, false, true, true},
        {BoosterType::Undo, true, false, false, false, true},
        {BoosterType::Drill, false, false, true, false, false},
        {BoosterType::Drill, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        // Packs the case into one number for the failure message: the type in the hundreds, the
        // store in the tens and the pass in the ones, so a store without the pass ends in 10.
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.store * 10 + c.ownsPass);
        // Written for both values, since all cases share one settings store, and before Open so
        // that the popup sees it.
        engine.settings().SetInt(PlayerDataManager::unlimitedPlayKey, c.ownsPass ? 1 : 0);
        ResetBoosterCooldownPopup* popup = Open(c.type, c.store);
        EXPECT_EQ(popup->ArtOf(BoosterType::Drill)->activeSelf(), c.drillArt);
        EXPECT_EQ(popup->ArtOf(BoosterType::Detonator)->activeSelf(), c.detonatorArt);
        EXPECT_EQ(popup->buyUnlimitedPlayContainer->activeSelf(), c.buy);
        popup->Close(false);
    }
}

TEST_F(BoosterCooldownPopupTest, VideoAndCloseReportTheirFlagsOnceAndDestroyThePopup) {
    ResetBoosterCooldownPopup* popup = Open(BoosterType::Drill, false);
    // The popup is expected to be destroyed within the next frame, so its end is watched through a
    // handle.
    engine::Ref<ResetBoosterCooldownPopup> watched(popup);
    EXPECT_TRUE(engine::ui::ClickButton(ButtonOf(popup, "WatchAdButton")));
    popup->Close(false); // a second answer in the same frame is ignored
    engine.Step(1.0f / 60);
    EXPECT_FALSE(watched);
    ASSERT_EQ(outcomes, (std::vector<Outcome>{{true, false, false, false}}));

    popup = Open(BoosterType::Detonator, false);
    EXPECT_TRUE(engine::ui::ClickButton(ButtonOf(popup, "CloseButton")));
    // The video's entry from the first popup is still in the list, so only the last one belongs to
    // this popup.
    EXPECT_EQ(outcomes.back(), (Outcome{false, false, false, false}));
}

TEST_F(BoosterCooldownPopupTest, FailedAndCancelledPurchasesKeepItOpenAndASuccessClosesIt) {
    ResetBoosterCooldownPopup* popup = Open(BoosterType::Drill, true);
    using Result = ResetBoosterCooldownPopup::PurchaseResult;
    for (Result result : {Result::Cancelled, Result::Failed}) {
        EXPECT_TRUE(engine::ui::ClickButton(ButtonOf(popup, "BuyUnlimitedPlayButton")));
        EXPECT_FALSE(popup->gameObject().activeSelf()) << "hidden while the store is asked";
        // Calling an empty std::function would throw, so the test stops here if the click never
        // reached the store.
        ASSERT_TRUE(pendingPurchase);
        pendingPurchase(result);
        EXPECT_TRUE(popup->gameObject().activeSelf());
        EXPECT_FALSE(popup->IsClosed());
    }
    // An unsuccessful purchase reports nothing by itself, because the player can still choose
    // another way out.
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(engine::ui::ClickButton(ButtonOf(popup, "BuyUnlimitedPlayButton")));
    pendingPurchase(Result::Success);
    // The flags add up over the popup's life: the single report at the end still carries the
    // earlier failure and cancellation next to the success.
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{false, true, true, true}}));
}

} // namespace
} // namespace tessara
