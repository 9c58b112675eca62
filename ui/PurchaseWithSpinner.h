#pragma once
// How every offer screen buys a product: the loading spinner opens under the screen's parent and the
// screen hides until the store answers; then the spinner goes, the screen shows again and hears the
// result. A screen destroyed meanwhile hears nothing.

#include "monetisation/PurchaseHandler.h"

#include <functional>
#include <string>

namespace engine {
class Component;
class Text;
} // namespace engine

namespace tessara {

// False (and nothing happens) when there is no purchase handler.
bool BuyWithSpinner(engine::Component& screen, const std::string& productId,
                    std::function<void(PurchaseHandler::PurchaseResult)> onResult);

// Shows the product's price on the label when the store gives one (its localized text then stays
// off); otherwise the label keeps its own text.
void ShowPrice(engine::Text* label, const std::string& productId);

} // namespace tessara
