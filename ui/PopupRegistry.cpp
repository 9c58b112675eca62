/*
 * Ties popup paths to the functions that build them, so that a popup can be asked for by its path
 * alone. RegisterPopups goes through the whole list and then gives the achievements service its
 * screen. The end-of-game confirmation has a function of its own because its builder needs a
 * position, which can be set again later.
 */
#include "ui/PopupRegistry.h"

#include "ui/AcceleratorReminderPopup.h"
#include "ui/AccessibilityPopup.h"
#include "ui/AchievementsPopup.h"
#include "ui/ConnectionIndicatorTemplate.h"
#include "ui/DailyRewardPopup.h"
#include "ui/ErrorPopupTemplate.h"
#include "ui/FBConnectPopupController.h"
#include "ui/FacebookPopup.h"
#include "ui/GameOverPopup.h"
#include "ui/InfoPopup.h"
#include "ui/LeaderboardEntry.h"
#include "ui/LeaderboardPopup.h"
#include "ui/LoadingPopup.h"
#include "ui/PurchaseUnlimitedGameplayPopup.h"
#include "ui/RateUsPopup.h"
#include "ui/ResetBoosterCooldownPopup.h"
#include "ui/SettingsPopup.h"
#include "ui/ShopPopup.h"
#include "ui/SponsorPopup.h"
#include "ui/StarterPackPopup.h"
#include "ui/StyleChangePopup.h"
#include "ui/UndoReminderPopup.h"
#include "ui/YesNoPopup.h"

#include "online/ConnectionIndicator.h"
#include "online/ErrorPopup.h"
#include "progression/AchievementsManager.h"

#include "engine/scene/Resources.h"

namespace tessara {

// Only functions are handed over here; nothing is built until a template is used with a parent.
// The path is the key, so each template needs one of its own: a second registration under the same
// path takes the place of the first.
void RegisterPopups(engine::Resources& resources) {
    resources.RegisterTemplate(GameOverPopup::Path, GameOverPopup::Build);
    // Starts with the default spot. A layout with another spot has to call RegisterConfirmationEnd
    // after RegisterPopups, since running RegisterPopups later brings this default back.
    RegisterConfirmationEnd(resources, YesNoPopup::ConfirmationEndSpot);
    resources.RegisterTemplate(YesNoPopup::RemoveSpecialTilesPath, YesNoPopup::BuildRemoveSpecialTiles);
    resources.RegisterTemplate(ShopPopup::Path, ShopPopup::Build);
    resources.RegisterTemplate(UndoReminderPopup::Path, UndoReminderPopup::Build);
    resources.RegisterTemplate(ResetBoosterCooldownPopup::Path, ResetBoosterCooldownPopup::Build);
    resources.RegisterTemplate(DailyRewardPopup::Path, DailyRewardPopup::Build);
    resources.RegisterTemplate(YesNoPopup::Path, YesNoPopup::Build);
    resources.RegisterTemplate(SettingsPopup::Path, SettingsPopup::Build);
    resources.RegisterTemplate(AccessibilityPopup::Path, AccessibilityPopup::Build);
    resources.RegisterTemplate(RateUsPopup::Path, RateUsPopup::Build);
    resources.RegisterTemplate(LoadingPopup::Path, LoadingPopup::Build);
    resources.RegisterTemplate(InfoPopup::Path, InfoPopup::Build);
    resources.RegisterTemplate(StarterPackPopup::Path, StarterPackPopup::Build);
    resources.RegisterTemplate(PurchaseUnlimitedGameplayPopup::Path, PurchaseUnlimitedGameplayPopup::Build);
    resources.RegisterTemplate(SponsorPopup::Path, SponsorPopup::Build);
    resources.RegisterTemplate(AcceleratorReminderPopup::Path, AcceleratorReminderPopup::Build);
    // Here and for the connection indicator the path belongs to the class, but the builder is a
    // free function.
    resources.RegisterTemplate(ErrorPopup::Path, BuildErrorPopup);
    resources.RegisterTemplate(ConnectionIndicator::Path, BuildConnectionIndicator);
    resources.RegisterTemplate(LeaderboardPopup::Path, LeaderboardPopup::Build);
    resources.RegisterTemplate(LeaderboardEntry::Path, LeaderboardEntry::Build);
    resources.RegisterTemplate(FacebookPopup::Path, FacebookPopup::Build);
    // One class serves two popups, so each of its paths is paired with its own builder.
    resources.RegisterTemplate(FBConnectPopupController::ConnectPath, FBConnectPopupController::BuildConnect);
    resources.RegisterTemplate(FBConnectPopupController::AfterPurchasePath,
                               FBConnectPopupController::BuildAfterPurchase);
    resources.RegisterTemplate(StyleChangePopup::Path, StyleChangePopup::Build);
    resources.RegisterTemplate(AchievementsPopup::Path, AchievementsPopup::Build);
    // The local achievements service has no screen of its own: it shows this one.
    AchievementsManager::SetScreenPresenter(AchievementsPopup::Present);
}

void RegisterConfirmationEnd(engine::Resources& resources, const engine::UiRect& spot) {
    // The spot is copied into the builder, which runs after this call has returned, when the
    // caller's rectangle may be gone.
    resources.RegisterTemplate(YesNoPopup::ConfirmationEndPath, [spot](engine::Transform* parent) {
        return YesNoPopup::BuildConfirmationEnd(parent, spot);
    });
}

} // namespace tessara
