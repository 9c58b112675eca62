#pragma once
// The platform store's in-app purchase service, as the purchase handler sees it: products registered
// by id and type, an initialisation that answers once, purchases that end in a granted product or a
// failure reason, and the restore of earlier non-consumable purchases on stores that offer one.
//
// Every answer reaches the listener on the main thread, never from inside the call that asked for it
// unless the call could not even start (an unknown product, a purchase already pending).

#include <functional>
#include <string>
#include <vector>

namespace tessara {

enum class StoreProductType { Consumable, NonConsumable };

struct StoreProductDefinition {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
};

// What the store knows of a registered product.
struct StoreProduct {
    std::string id;
    // The id under which the store itself files the product (the same as `id` in our catalogue).
    std::string storeSpecificId;
    StoreProductType type = StoreProductType::Consumable;
    bool availableToPurchase = false;
    std::string title;
    // The price in the player's currency; 0 when the store gives none.
    double localizedPrice = 0;
    // ISO 4217 code ("EUR"); empty when the store gives none.
    std::string isoCurrencyCode;
};

enum class StoreInitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class StorePurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

// The reason's name as the store spells it ("PurchasingUnavailable").
const char* ToString(StoreInitializationFailureReason reason);
const char* ToString(StorePurchaseFailureReason reason);

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(StoreInitializationFailureReason reason) = 0;
    // A purchase (or a restored one) went through; the product is the player's once this returns.
    virtual void ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailureReason reason) = 0;
};

class StoreService {
public:
    virtual ~StoreService() = default;

    // Registers the products and starts the connection; the listener hears OnInitialized or
    // OnInitializeFailed. The listener must outlive the store's use.
    virtual void Initialize(std::vector<StoreProductDefinition> products, StoreListener* listener) = 0;
    // The registered product with this id after a successful initialisation, else null.
    virtual const StoreProduct* WithId(const std::string& productId) const = 0;
    // Asks the player to buy the product; the listener hears ProcessPurchase or OnPurchaseFailed.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Delivers every non-consumable the player has bought through ProcessPurchase again, then
    // answers whether the store could look them up.
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
    // Whether the store holds a receipt for the non-consumable product.
    virtual bool HasReceipt(const std::string& productId) const = 0;
};

} // namespace tessara
