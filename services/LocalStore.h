#pragma once
// The store of this desktop build. Its catalogue (prices and ISO currency codes) is the asset
// config/store.json; a purchase opens the store's own confirmation sheet in the game window, and only
// the player's press on its Buy button buys. Receipts of non-consumable products are kept in the
// settings store, so they are still there after a restart and can be restored.
//
// Like a store on a phone it takes a moment to connect (initDelaySeconds of the catalogue), refuses a
// second purchase while one is pending and knows only the products both registered and catalogued.
// For testers a decline setting makes every press on Buy end in one failure reason instead, and
// another makes the connection itself fail.

#include "services/StoreService.h"

#include "engine/scene/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Component;
}

namespace tessara {

class StoreSheet;

struct LocalStoreCatalogue {
    struct Entry {
        std::string id;
        std::string title;
        double price = 0;
        std::string currency;
    };
    std::vector<Entry> products;
    float initDelaySeconds = 0.5f;

    // Reads {"initDelaySeconds": 0.5, "products": [{"id", "title", "price", "currency"}]}; nullopt with
    // `error` naming the fault when the text is not such a catalogue.
    static std::optional<LocalStoreCatalogue> FromJson(const std::string& text, std::string& error);
    const Entry* Find(const std::string& id) const;
};

class LocalStore : public StoreService, public std::enable_shared_from_this<LocalStore> {
public:
    // Settings key of the receipts: a JSON array of product ids.
    static constexpr const char* receiptsKey = "LocalStore.Receipts";
    static constexpr const char* catalogueName = "store";

    // What a tester can make the store do instead of selling.
    struct Behaviour {
        bool failInitialization = false;
        // Every press on Buy ends in this reason.
        std::optional<StorePurchaseFailureReason> decline;
    };
    // "init", "purchasing-unavailable", "existing-purchase-pending", "product-unavailable",
    // "signature-invalid", "payment-declined", "duplicate-transaction", "unknown"; nullopt for any other.
    static std::optional<Behaviour> ParseDecline(const std::string& name);

    // The texts of the sheet (title, buy, cancel) come from the game's language through this; without
    // it they are English.
    using TextSource = std::function<std::string(const std::string& id, const std::string& fallback)>;

    explicit LocalStore(LocalStoreCatalogue catalogue);
    // The catalogue of the running engine's assets; an empty one (logged) when it is missing or unusable.
    static std::shared_ptr<LocalStore> FromAssets();
    ~LocalStore() override;

    void SetBehaviour(Behaviour behaviour) { behaviour_ = behaviour; }
    void SetTextSource(TextSource source) { texts_ = std::move(source); }

    void Initialize(std::vector<StoreProductDefinition> products, StoreListener* listener) override;
    const StoreProduct* WithId(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void RestoreTransactions(std::function<void(bool)> done) override;
    bool HasReceipt(const std::string& productId) const override;

    // The sheet's answers.
    void Confirm();
    void Cancel();
    bool SheetOpen() const;

private:
    std::vector<std::string> Receipts() const;
    void AddReceipt(const std::string& productId);
    std::string Text(const std::string& id, const std::string& fallback) const;
    void CloseSheet();
    // Runs `action` after `seconds` of game time on the store's own persistent object.
    void Later(float seconds, std::function<void()> action);

    LocalStoreCatalogue catalogue_;
    Behaviour behaviour_;
    TextSource texts_;
    StoreListener* listener_ = nullptr;
    std::vector<StoreProduct> products_;
    bool initialized_ = false;
    std::optional<std::string> pending_;
    engine::Ref<StoreSheet> sheet_;
    engine::Ref<engine::Component> runner_;
};

} // namespace tessara
