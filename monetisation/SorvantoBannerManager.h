#pragma once
// The partner banner on the main menu, in one of two forms chosen when the menu starts: with internet
// the store form (its button opens the partner app's store page), without it the deep-link form (its
// button opens the partner's dynamic link). Paying players and those who have had the partner prize
// see neither; a purchase or the prize hides the deep-link form at once.

#include "infra/IHandle.h"
#include "infra/Messages.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
}

namespace tessara {

class SorvantoBannerManager : public engine::Component,
                              public Events::IHandle<Events::DisableSorvantoBannerMessage>,
                              public Events::IHandle<Events::PurchaseCompletedMessage> {
public:
    engine::Ref<engine::GameObject> banner, bannerBackup;
    engine::Ref<engine::Button> button, buttonBackup;

    void ShowSorvantoAppStoreDownload();
    void ShowSorvantoAppDownload();

    void Handle(const Events::DisableSorvantoBannerMessage& message) override;
    void Handle(const Events::PurchaseCompletedMessage& message) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void HideBanner();
    bool subscribed_ = false;
};

} // namespace tessara
