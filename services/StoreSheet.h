#pragma once
// The local store's confirmation sheet: the product, its price and the Buy and Cancel buttons, on a
// canvas of its own above everything the game draws, so the game's popups cannot cover it and the
// pointer cannot reach them while it is open. It survives scene loads while it waits for an answer.

#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace tessara {

class StoreSheet : public engine::Component {
public:
    struct Content {
        std::string heading; // the store's name for itself
        std::string product; // the product's title
        std::string price;   // "EUR 0.99"
        std::string buy, cancel;
    };

    // Builds the sheet; `onBuy` or `onCancel` runs once, on the first press of its button.
    static StoreSheet* Open(const Content& content, std::function<void()> onBuy,
                            std::function<void()> onCancel);
    void Close();

protected:
    void Update() override;

private:
    void Answer(bool buy);

    std::function<void()> onBuy_, onCancel_;
    bool answered_ = false;
};

} // namespace tessara
