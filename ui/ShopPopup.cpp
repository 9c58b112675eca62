#include "ui/ShopPopup.h"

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

} // namespace tessara
