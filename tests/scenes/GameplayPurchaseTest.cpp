// Buying in the gameplay scene, through the pointer: unlimited play bought from the reset-cooldown
// offer takes the house banner off the screen at once and ends the cooldown.

#include "GameplaySceneFixture.h"
#include "engine/PointerTap.h"

#include "monetisation/AdsManager.h"
#include "monetisation/PurchaseHandler.h"
#include "services/HouseAdNetwork.h"
#include "services/HouseAdSettings.h"
#include "ui/ResetBoosterCooldownPopup.h"

#include "engine/platform/Platform.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/UiQueries.h"

namespace tessara::testing {
namespace {

// Taps go through the simulated pointer, and the banner's state is read from the ad networks
// living in the world, so the test sees the purchase's effect on them and not just a stored flag.
class GameplayPurchase : public GameplaySceneTest {
protected:
    bool TapNamed(const std::string& name) {
        // The helper receives Frames as a callback, so it can advance the engine itself as part of
        // the tap.
        return engine::testing::TapObject(input, name, [this](int n) { Frames(n); });
    }
    bool BannerShown() {
        // One network showing a banner is enough; with no network in the world the answer is
        // false.
        for (HouseAdNetwork* network : engine.world().FindObjectsOfType<HouseAdNetwork>())
            if (network->IsShowing(AdKind::Banner)) return true;
        return false;
    }
};

TEST_F(GameplayPurchase, UnlimitedPlayFromTheCooldownOfferTakesTheBannerAwayAtOnce) {
    engine.settings().SetInt("PrivacyPolicy", 1);
    engine.platform().SetInternetReachable(true);
    engine.platform().SetSystemMemoryMB(1024);
    // A reference to the current settings, edited in place before the networks are initialised
    // below.
    HouseAdSettings& house = HouseAdSettings::Current();
    house.loadDelaySeconds = 0.2f;
    house.initializeSeconds = 0.1f;
    house.fillRate = 1;
    house.pingMs = 300;
    AdsManager* ads = AdsManager::Instance();
    ads->Initialize_AdNetworks();
    ASSERT_TRUE(engine.StepUntil([ads] { return ads->StartUpDone(); }, 60 * 20, Frame));
    // Called for its effect alone; the 60 frames that follow give the handler time before its
    // initialisation is asserted.
    PurchaseHandler::Instance();
    Frames(60);
    ASSERT_TRUE(PurchaseHandler::IsInitialized());

    // The use is stored before the scene loads, so the drill is already on cooldown when the scene
    // comes up.
    PlayerDataManager::SaveBoosterUsedTime(BoosterType::Drill);
    LoadScene();
    engine.Advance(1, Frame);
    ASSERT_TRUE(BannerShown());
    BaseBooster* drill = boosters->GetBooster(BoosterType::Drill);
    ASSERT_TRUE(drill && drill->IsOnCooldown());
    std::optional<engine::Vec2> at = boosters->BoosterScreenPosition(BoosterType::Drill);
    ASSERT_TRUE(at);
    // Press and release at one point make a tap. With the drill on cooldown, it brings up the
    // reset offer.
    input.Press(*at);
    Frames(1);
    input.Release(*at);
    Frames(2);
    ASSERT_NE(engine.world().FindObjectOfType<ResetBoosterCooldownPopup>(), nullptr);
    ASSERT_TRUE(TapNamed("BuyUnlimitedPlayButton"));
    ASSERT_TRUE(TapNamed("StoreBuyButton"));
    // No further frames are run between the last tap and these checks, so the effects must be in
    // place once the tap helper returns.
    EXPECT_FALSE(BannerShown()) << "gone with the purchase";
    EXPECT_EQ(engine.world().FindObjectOfType<ResetBoosterCooldownPopup>(), nullptr);
    EXPECT_EQ(engine.settings().GetInt("RemoveAds", 0), 1);
    EXPECT_TRUE(PlayerDataManager::HasUnlimitedPlay());
    // The same booster object as before the purchase, so its cooldown has to end in the running
    // scene, without a reload.
    EXPECT_FALSE(drill->IsOnCooldown());
    // No refresh brings it back.
    engine.Advance(5, Frame);
    EXPECT_FALSE(BannerShown());
}

} // namespace
} // namespace tessara::testing
