#include "ui/ShopPopup.h"

#include "ui/PopupTemplates.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "infra/Singleton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace tessara {

ShopPopup* ShopPopup::Instance(engine::Transform* parent) {
    static ResourceManager<ShopPopup> manager(Path);
    return manager.Get(parent);
}

void ShopPopup::Init(Callback callback) {
    callback_ = std::move(callback);
    if (engine::Button* close = closeButton.Get()) close->onClick.Add(*this, [this] { Close(); });
}

void ShopPopup::Close() {
    if (closed_) return;
    closed_ = true;
    Callback callback = callback_;
    if (callback) callback(purchaseDone_ > 0, purchaseAborted_ > 0, purchaseFailed_ > 0);
    engine::GameObject::Destroy(&gameObject());
}

engine::GameObject* ShopPopup::Build(engine::Transform* parent) {
    engine::GameObject* root = MakePopupRoot("ShopPopup", parent);
    auto* shop = root->AddComponent<ShopPopup>();
    engine::Transform& t = root->transform();
    MakeBackdrop(t);
    engine::Image* panel = MakePanel(t, "Panel", {0.5f, 0.5f}, {0, 0}, {900, 700});
    engine::Transform& p = panel->transform();
    MakeText(p, "Title", "ENERGY SHOP", 80, {0.5f, 1}, {0, -110}, {860, 120}, UiColors::Accent);
    engine::Text* note = MakeText(p, "Note", "The store is not open yet.", 48, {0.5f, 0.5f}, {0, 20},
                                  {800, 200}, UiColors::Muted);
    note->SetWrap(true);
    shop->closeButton =
        MakeButton(p, "CloseButton", "CLOSE", {0.5f, 0}, {0, 120}, {400, 130}, UiColors::Neutral, 56);
    LocalizeChild(*root, "Title", "shop.title");
    LocalizeChild(*root, "Note", "shop.closed");
    Localize(shop->closeButton.Get(), "common.close");
    return root;
}

} // namespace tessara
