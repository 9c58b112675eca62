/*
 * Chooses one of two banner objects in Start and wires only the chosen one's button to its opener.
 * The connection is tested just that once, so gaining or losing it later does not swap the forms.
 * The openers read SorvantoLinks when pressed, while both message handlers end in HideBanner,
 * which touches `banner` alone.
 */
#include "monetisation/SorvantoBannerManager.h"

#include "monetisation/SorvantoLinks.h"

#include "infra/EventAggregator.h"
#include "persistence/PlayerDataManager.h"
#include "services/StoreAddress.h"

#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"

namespace tessara {

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
} // namespace

void SorvantoBannerManager::Start() {
    // Returning here skips the subscription as well, so `subscribed_` stays false and OnDestroy
    // has nothing to undo.
    if (PlayerDataManager::IsPayingUser() || PlayerDataManager::GotSorvantoReward()) {
        Show(banner, false);
        Show(bannerBackup, false);
        return;
    }
    if (engine::Engine::Instance().platform().InternetReachable()) {
        Show(banner, false);
        Show(bannerBackup, true);
        if (engine::Button* b = buttonBackup.Get())
            b->onClick.Add(*this, [this] { ShowSorvantoAppStoreDownload(); });
    } else {
        Show(banner, true);
        Show(bannerBackup, false);
        if (engine::Button* b = button.Get()) b->onClick.Add(*this, [this] { ShowSorvantoAppDownload(); });
    }
    Events::EventAggregator::Subscribe(this);
    subscribed_ = true;
}

void SorvantoBannerManager::OnDestroy() {
    if (subscribed_) Events::EventAggregator::Unsubscribe(this);
}

void SorvantoBannerManager::ShowSorvantoAppStoreDownload() {
    const std::string id = SorvantoLinks::Get().partnerPackageId;
    // The id is empty when the partner configuration was unusable; the press then does nothing
    // instead of building a store address from an empty id.
    if (!id.empty()) OpenStoreAddress(StoreAddressOf(id));
}

void SorvantoBannerManager::ShowSorvantoAppDownload() {
    const std::string link = SorvantoLinks::Get().deepLink;
    if (!link.empty()) engine::Engine::Instance().platform().OpenUrl(link);
}

void SorvantoBannerManager::HideBanner() {
    Show(banner, false);
}

void SorvantoBannerManager::Handle(const Events::DisableSorvantoBannerMessage&) {
    HideBanner();
}

void SorvantoBannerManager::Handle(const Events::PurchaseCompletedMessage&) {
    HideBanner();
}

} // namespace tessara
