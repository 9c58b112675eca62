#pragma once
// Sells the game's in-app products through the store and grants what each one gives: energy packs,
// unlimited play (which also removes the ads) and the starter pack. One persistent instance; its store
// connection and its two pending callbacks are shared by the whole process (they belong to the running
// engine), so the static operations work from any screen.
//
// At most one purchase is pending: a new Buy replaces the waiting callback and every outcome clears
// it. A failure is reported through the error reporter (the "Purchase failed." popup); the caller hears
// Failed only once that report is closed. A cancel is reported to no one but the caller.

#include "infra/Singleton.h"
#include "services/StoreService.h"

#include <functional>
#include <memory>
#include <string>

namespace tessara {

class LocalStore;

class PurchaseHandler : public Singleton<PurchaseHandler> {
public:
    enum class PurchaseResult : int { Success = 0, Failed = 1, Cancelled = 2 };

    static constexpr const char* unlimitedPlayID = "unlimited_play";
    static constexpr const char* tinyEnergyID = "ts_energy_t";
    static constexpr const char* smallEnergyID = "ts_energy_s";
    static constexpr const char* mediumEnergyID = "ts_energy_m";
    static constexpr const char* largeEnergyID = "ts_energy_l";
    static constexpr const char* extraLargeEnergyID = "ts_energy_xl";
    static constexpr const char* extraExtraLargeEnergyID = "ts_energy_xxl";
    static constexpr const char* starterPackID = "ts_starterpack";
    // Settings key the ads read: 1 once unlimited play is owned.
    static constexpr const char* removeAdsKey = "RemoveAds";

    // --- Wiring (per running engine) -------------------------------------------------------------
    // The store to sell through; without one, the first use opens the local store of the assets.
    static void UseStore(std::shared_ptr<StoreService> store);
    // The local store of the assets' catalogue, its sheet in the game's language.
    static std::shared_ptr<LocalStore> MakeLocalStore();
    static StoreService& Store();
    // Shows a purchase error (condition, stack-trace text, reason) and calls `closed` when the player
    // has dismissed it. Without one the error is logged and `closed` runs at once.
    using ErrorReporter = std::function<void(const std::string& condition, const std::string& stackTrace,
                                             const std::string& reason, std::function<void()> closed)>;
    static void SetErrorReporter(ErrorReporter reporter);
    // Takes every banner ad off the screen at once (unlimited play has been granted).
    static void HideAllBanners();
    // Called after every granted purchase, once the player counts as paying (the studio server's
    // paying-user flag).
    static void SetPayingUserReporter(std::function<void()> report);
    // The platform's name ("Linux"); restoring runs only on Apple platforms.
    static void SetPlatform(std::string name);
    static std::string Platform();

    // --- Operations --------------------------------------------------------------------------------
    static void InitializePurchasing(std::function<void(bool)> callback);
    static bool IsInitialized();
    static void Buy(const std::string& productId, std::function<void(PurchaseResult)> callback);
    static void BuyProductID(const std::string& productId);
    // "EUR 0.99"; empty when not initialised, unknown, priced at 0 or without a currency code.
    static std::string GetProductIDPrice(const std::string& productId);
    static void RestorePurchases();
    // Whether the store holds a receipt of the non-consumable product.
    static bool HasBought(const std::string& productId);
    // Grants what the product gives and reports success; an unknown id grants and reports nothing.
    static void ProcessPurchaseProduct(const std::string& productId);
    // Clears the ads manager's Canshowad flag `seconds` from now (on this persistent instance), so
    // app-open ads may show again after a purchase.
    static void ClearCanShowAdLater(float seconds = 5);

    // The store's answers.
    static void OnInitialized();
    static void OnInitializeFailed(StoreInitializationFailureReason reason);
    static void ProcessPurchase(const StoreProduct& product);
    static void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailureReason reason);
    // The reason text of the error popup; empty for an unknown reason.
    static std::string ReasonText(StorePurchaseFailureReason reason);

protected:
    void Start() override;

private:
    static void InitializeSuccess();
    static void InitializeFailed(const std::string& message);
    static void PurchaseSuccess();
    static void PurchaseCancelled();
    static void PurchaseError(const std::string& condition, const std::string& stackTrace,
                              const std::string& reason);
};

} // namespace tessara
