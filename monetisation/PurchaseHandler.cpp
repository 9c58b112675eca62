/*
 * Carries a purchase from the request to the goods. Buy keeps the caller's callback, BuyProductID
 * connects to the store first if needed, and the store's answers return through a listener that
 * leads to a grant, a cancellation or an error. Each of those endings takes the callback out of
 * the shared state before running it, so it runs at most once. The state has room for one
 * connection callback and one purchase callback; a newer one replaces the older.
 */
#include "monetisation/PurchaseHandler.h"

#include "monetisation/AdsManager.h"

#include "infra/EventAggregator.h"
#include "infra/LocalizationManager.h"
#include "infra/Messages.h"
#include "persistence/HardCurrencyManager.h"
#include "persistence/PlayerDataManager.h"
#include "persistence/StarterPackManager.h"
#include "services/LocalStore.h"

#include "engine/Engine.h"
#include "engine/anim/Routine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SettingsStore.h"

#include <fmt/format.h>

#include <utility>

namespace tessara {

namespace {

using PurchaseResult = PurchaseHandler::PurchaseResult;

// The store hands its answers to this; it forwards them to the handler's operations.
class Listener : public StoreListener {
public:
    void OnInitialized() override { PurchaseHandler::OnInitialized(); }
    void OnInitializeFailed(StoreInitializationFailureReason reason) override {
        PurchaseHandler::OnInitializeFailed(reason);
    }
    void ProcessPurchase(const StoreProduct& product) override { PurchaseHandler::ProcessPurchase(product); }
    void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailureReason reason) override {
        PurchaseHandler::OnPurchaseFailed(product, reason);
    }
};

// The store is given the address of the listener held here, so this record has to stay in place
// while the store may still answer. The two flags are never both true: connecting sets
// initializing, and success exchanges it for initialized.
struct PurchaseState {
    std::shared_ptr<StoreService> store;
    Listener listener;
    bool initialized = false;
    bool initializing = false;
    std::function<void(bool)> initializeCallback;
    std::function<void(PurchaseResult)> purchaseCallback;
    PurchaseHandler::ErrorReporter errorReporter;
    std::function<void()> reportPayingUser;
    std::string platform = "Linux";
};

// The handler's static methods share this one record, which is held by the engine and not by the
// component.
PurchaseState& State() {
    return engine::Engine::Instance().Slot<PurchaseState>();
}

// The names must match exactly, including case. The platform starts as "Linux", so restoring is
// refused until SetPlatform gives one of these.
bool IsApplePlatform(const std::string& name) {
    return name == "iOS" || name == "macOS" || name == "tvOS";
}

// The products the store is asked for, in this order; the two largest energy packs are not sold.
std::vector<StoreProductDefinition> Products() {
    using T = StoreProductType;
    // Unlimited play is bought once and kept, hence non-consumable; the others can be bought
    // again.
    return {{PurchaseHandler::unlimitedPlayID, T::NonConsumable},
            {PurchaseHandler::tinyEnergyID, T::Consumable},
            {PurchaseHandler::smallEnergyID, T::Consumable},
            {PurchaseHandler::mediumEnergyID, T::Consumable},
            {PurchaseHandler::largeEnergyID, T::Consumable},
            {PurchaseHandler::starterPackID, T::Consumable}};
}

// The action is taken by value, so it lives in the routine's frame until the wait is over; a
// reference could outlive what it refers to.
engine::Routine CallLater(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds(seconds);
    if (action) action();
}

} // namespace

// Clearing both flags makes the next InitializePurchasing connect to the new store. Callbacks and
// reporters are kept, and a null store makes Store() create the local one.
void PurchaseHandler::UseStore(std::shared_ptr<StoreService> store) {
    PurchaseState& state = State();
    state.store = std::move(store);
    state.initialized = state.initializing = false;
}

std::shared_ptr<LocalStore> PurchaseHandler::MakeLocalStore() {
    std::shared_ptr<LocalStore> store = LocalStore::FromAssets();
    // The localization manager is looked up at each request, so it may appear after the store is
    // made; until then the fallback text is used.
    store->SetTextSource([](const std::string& id, const std::string& fallback) {
        LocalizationManager* localization = LocalizationManager::Instance();
        return localization ? localization->GetLocalizedText(id, fallback) : fallback;
    });
    return store;
}

StoreService& PurchaseHandler::Store() {
    PurchaseState& state = State();
    if (!state.store) state.store = MakeLocalStore();
    return *state.store;
}

void PurchaseHandler::SetErrorReporter(ErrorReporter reporter) {
    State().errorReporter = std::move(reporter);
}
void PurchaseHandler::HideAllBanners() {
    if (AdsManager* ads = AdsManager::ExistingInstance()) ads->HideAllBanners();
}
void PurchaseHandler::SetPayingUserReporter(std::function<void()> report) {
    State().reportPayingUser = std::move(report);
}
void PurchaseHandler::SetPlatform(std::string name) {
    State().platform = std::move(name);
}
std::string PurchaseHandler::Platform() {
    return State().platform;
}

// Connects early, because prices are empty until the store is connected. A connection already made
// or on its way is left alone.
void PurchaseHandler::Start() {
    const PurchaseState& state = State();
    if (!state.initialized && !state.initializing) InitializePurchasing(nullptr);
}

bool PurchaseHandler::IsInitialized() {
    return State().initialized;
}

// Without a network the callback hears false at once and nothing is kept. Otherwise it is answered
// now if the store is connected, or when the connection ends.
void PurchaseHandler::InitializePurchasing(std::function<void(bool)> callback) {
    PurchaseState& state = State();
    if (!engine::Engine::Instance().platform().InternetReachable()) {
        if (callback) callback(false);
        return;
    }
    // Kept before the checks below, since both a finished and a pending connection answer through
    // this field. A second call during a connection replaces the first one's callback.
    state.initializeCallback = std::move(callback);
    if (state.initialized) {
        InitializeSuccess();
        return;
    }
    // A connection already on its way answers the callback just kept.
    if (state.initializing) return;
    // Set before the call, because a store may answer inside Initialize; set afterwards, it would
    // stay true although the connection had ended.
    state.initializing = true;
    Store().Initialize(Products(), &state.listener);
}

void PurchaseHandler::OnInitialized() {
    engine::Log::Info("OnInitialized: PASS");
    PurchaseState& state = State();
    // The flags change before the callback runs: a waiting BuyProductID calls itself again from
    // there and has to find the store connected.
    state.initializing = false;
    state.initialized = true;
    InitializeSuccess();
}

void PurchaseHandler::OnInitializeFailed(StoreInitializationFailureReason reason) {
    // Cleared first, so that a new attempt, even one made from the callback, can connect again.
    State().initializing = false;
    InitializeFailed(std::string("OnInitializeFailed InitializationFailureReason:") + ToString(reason));
}

void PurchaseHandler::InitializeSuccess() {
    // Emptied before it runs, so a callback that starts another connection request does not lose
    // the one it registers.
    std::function<void(bool)> callback = std::exchange(State().initializeCallback, nullptr);
    if (callback) callback(true);
}

void PurchaseHandler::InitializeFailed(const std::string& message) {
    engine::Log::Warning(message);
    std::function<void(bool)> callback = std::exchange(State().initializeCallback, nullptr);
    if (callback) callback(false);
}

void PurchaseHandler::Buy(const std::string& productId, std::function<void(PurchaseResult)> callback) {
    // Stored before the purchase starts, since BuyProductID can fail, and answer through this
    // callback, before it returns.
    State().purchaseCallback = std::move(callback);
    BuyProductID(productId);
}

// If the store is not connected, it connects and calls itself again. This cannot go round
// endlessly: the repeat happens only on true, which is reported after initialized is set.
void PurchaseHandler::BuyProductID(const std::string& productId) {
    engine::Log::Info("Trying to buy product " + productId);
    if (!IsInitialized()) {
        engine::Log::Info("BuyProductID FAIL. Not initialized. Retrying initialization");
        // The id is copied into the callback, as the answer may come after the caller's string is
        // gone.
        InitializePurchasing([productId](bool ok) {
            if (ok)
                BuyProductID(productId);
            else
                PurchaseError("BuyProductID FAIL", "PurchaseHandler.BuyProductID",
                              "Cannot Initialize Purchasing");
        });
        return;
    }
    const StoreProduct* product = Store().WithId(productId);
    // An id the store does not know and a product it will not sell now end the same way, with the
    // buyer told Failed.
    if (!product || !product->availableToPurchase) {
        PurchaseError("BuyProductID: FAIL", "PurchaseHandler.BuyProductID", "Product Unavailable");
        return;
    }
    engine::Log::Info(fmt::format("Purchasing product asychronously: '{0}'", product->id));
    Store().InitiatePurchase(product->id);
}

void PurchaseHandler::ProcessPurchase(const StoreProduct& product) {
    // Everything is granted here and now, so the store is told the purchase is complete.
    ProcessPurchaseProduct(product.id);
}

// Each branch grants the goods first and calls PurchaseSuccess last, so the buyer's callback
// already sees them. The table also covers the two largest packs, which Products does not request
// from the store.
void PurchaseHandler::ProcessPurchaseProduct(const std::string& productId) {
    const struct {
        const char* id;
        int energy;
    } packs[] = {{tinyEnergyID, HardCurrencyManager::tinyPack},
                 {smallEnergyID, HardCurrencyManager::smallPack},
                 {mediumEnergyID, HardCurrencyManager::mediumPack},
                 {largeEnergyID, HardCurrencyManager::largePack},
                 {extraLargeEnergyID, HardCurrencyManager::extraLargePack},
                 {extraExtraLargeEnergyID, HardCurrencyManager::extraExtraLargePack}};
    if (productId == unlimitedPlayID) {
        // The flag is set before the banners are hidden, so a later ResumeAllBanners finds ads
        // removed and drops its record instead of showing them again.
        engine::Engine::Instance().settings().SetInt(removeAdsKey, 1);
        HideAllBanners();
        PlayerDataManager::SetUnlimitedPlay();
        PurchaseSuccess();
        return;
    }
    if (productId == starterPackID) {
        StarterPackManager::OfferPurchased();
        PurchaseSuccess();
        return;
    }
    for (const auto& pack : packs)
        if (productId == pack.id) {
            HardCurrencyManager::Add(pack.energy);
            PurchaseSuccess();
            return;
        }
    engine::Log::Warning(fmt::format("ProcessPurchase: FAIL. Unrecognized product: '{0}'", productId));
}

// The buyer's callback runs before the message is published, so receivers see its effects. With no
// callback waiting, the player is still marked as paying and the message still goes out.
void PurchaseHandler::PurchaseSuccess() {
    PlayerDataManager::SetPayingUser();
    if (State().reportPayingUser) State().reportPayingUser();
    // Cleared before it runs, so a purchase started from the callback keeps its own.
    std::function<void(PurchaseResult)> callback = std::exchange(State().purchaseCallback, nullptr);
    if (callback) callback(PurchaseResult::Success);
    Events::EventAggregator::Publish(Events::PurchaseCompletedMessage{});
}

// Tells only the buyer: a cancellation is no error, so no reporter runs and no message is
// published.
void PurchaseHandler::PurchaseCancelled() {
    std::function<void(PurchaseResult)> callback = std::exchange(State().purchaseCallback, nullptr);
    if (callback) callback(PurchaseResult::Cancelled);
}

std::string PurchaseHandler::ReasonText(StorePurchaseFailureReason reason) {
    switch (reason) {
    case StorePurchaseFailureReason::PurchasingUnavailable:
        return "Purchasing Unavailable";
    case StorePurchaseFailureReason::ExistingPurchasePending:
        return "Existing Purchase Pending";
    case StorePurchaseFailureReason::ProductUnavailable:
        return "Product Unavailable";
    case StorePurchaseFailureReason::SignatureInvalid:
        return "Signature Invalid";
    case StorePurchaseFailureReason::PaymentDeclined:
        return "Payment Declined";
    case StorePurchaseFailureReason::DuplicateTransaction:
        return "Duplicate Transaction";
    // OnPurchaseFailed deals with a cancellation before it asks for a text, so from there only
    // Unknown gives the empty one. With no default label, compilers can warn when a new reason is
    // not handled.
    case StorePurchaseFailureReason::UserCancelled:
    case StorePurchaseFailureReason::Unknown:
        break;
    }
    return "";
}

void PurchaseHandler::OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailureReason reason) {
    if (reason == StorePurchaseFailureReason::UserCancelled) {
        PurchaseCancelled();
        return;
    }
    PurchaseError(fmt::format("OnPurchaseFailed: FAIL. Product: '{0}'", product.storeSpecificId),
                  "PurchaseHandler.OnPurchaseFailed", ReasonText(reason));
}

// Connection, purchase and restore failures all end here. With a reporter set, nothing is logged
// and the reporter decides when the buyer hears Failed.
void PurchaseHandler::PurchaseError(const std::string& condition, const std::string& stackTrace,
                                    const std::string& reason) {
    // Captures nothing and looks the callback up only when it runs, so a reporter may keep it and
    // call it after this method has returned. Calling it twice does not answer the same callback
    // twice.
    auto closed = [] {
        std::function<void(PurchaseResult)> callback = std::exchange(State().purchaseCallback, nullptr);
        if (callback) callback(PurchaseResult::Failed);
    };
    if (const ErrorReporter& reporter = State().errorReporter) {
        reporter(condition, stackTrace, reason, closed);
        return;
    }
    // Until an error reporter is wired the failure is only written to the log.
    engine::Log::Error(condition + " " + reason);
    closed();
}

// Gives the currency code and two decimals: 4.5 in USD becomes "USD 4.50". Empty means there is no
// price to show: not connected, unknown product, no currency, or a price not above zero; written
// this way, the test also refuses a NaN.
std::string PurchaseHandler::GetProductIDPrice(const std::string& productId) {
    if (!IsInitialized()) return "";
    const StoreProduct* product = Store().WithId(productId);
    if (!product || !(product->localizedPrice > 0) || product->isoCurrencyCode.empty()) return "";
    return product->isoCurrencyCode + " " + fmt::format("{:.2f}", product->localizedPrice);
}

// Connects first and repeats itself on success, as BuyProductID does. The platform is checked only
// after that, and a refusal there goes to the log without calling the error reporter.
void PurchaseHandler::RestorePurchases() {
    if (!IsInitialized()) {
        engine::Log::Info("RestorePurchases FAIL. Not initialized. Retrying initialization");
        InitializePurchasing([](bool ok) {
            if (ok)
                RestorePurchases();
            else
                PurchaseError("RestorePurchases FAIL", "PurchaseHandler.RestorePurchases",
                              "Cannot Initialize Purchasing");
        });
        return;
    }
    if (!IsApplePlatform(Platform())) {
        engine::Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = " + Platform());
        return;
    }
    engine::Log::Info("RestorePurchases started ...");
    // The answer says only whether restoring went on; it is logged and grants nothing itself.
    Store().RestoreTransactions([](bool answer) {
        engine::Log::Info(std::string("RestorePurchases continuing: ") + (answer ? "True" : "False") +
                          ". If no further messages, no purchases available to restore.");
    });
}

bool PurchaseHandler::HasBought(const std::string& productId) {
    return Store().HasReceipt(productId);
}

// Lets app-open ads appear again after the delay. The wait runs on the handler, so without one the
// flag stays as it is. The ads manager is looked up when the wait ends, as it may have gone by
// then.
void PurchaseHandler::ClearCanShowAdLater(float seconds) {
    PurchaseHandler* handler = Instance();
    if (!handler) return;
    handler->StartRoutine(CallLater(seconds, [] {
        if (AdsManager* ads = AdsManager::ExistingInstance()) ads->Canshowad = false;
    }));
}

} // namespace tessara
