#pragma once
// The energy shop. The store's products are not sold here yet: the shop opens and closes, and closing
// reports that nothing was bought.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
class Transform;
} // namespace engine

namespace tessara {

class ShopPopup : public engine::Component {
public:
    static constexpr const char* Path = "Popups/Popup.Shop";
    // The shop's template (registered under Path by ui/PopupRegistry).
    static engine::GameObject* Build(engine::Transform* parent);
    // (purchase done, aborted, failed).
    using Callback = std::function<void(bool, bool, bool)>;

    // The one live shop, created under `parent` from its template when there is none; null (logged)
    // when the template is missing.
    static ShopPopup* Instance(engine::Transform* parent);

    engine::Ref<engine::Button> closeButton;

    void Init(Callback callback);
    // Reports the outcome to the callback and destroys the shop.
    void Close();

private:
    Callback callback_;
    bool closed_ = false;
    int purchaseDone_ = 0;
    int purchaseAborted_ = 0;
    int purchaseFailed_ = 0;
};

} // namespace tessara
