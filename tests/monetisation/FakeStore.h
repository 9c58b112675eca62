/*
 * Stands in for the shop behind the purchase handler. Initialize only keeps the product
 * definitions and the listener; Connect later turns them into products and tells the listener how
 * it went. Initialize must therefore run before Connect, Deliver or Fail, which all call the
 * listener. A purchase request is only noted in started, and the test chooses its answer with
 * Deliver or Fail.
 */
#pragma once
// A store the test drives by hand: it records what it was asked and answers only when told to.

#include "services/StoreService.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tessara::testing {

class FakeStore : public StoreService {
public:
    StoreListener* listener = nullptr;
    int initializeCalls = 0;
    std::vector<StoreProductDefinition> registered;
    // id -> (price, currency) of what the store offers; a registered id missing here is unavailable.
    std::map<std::string, std::pair<double, std::string>> catalogue{
        {"unlimited_play", {4.99, "EUR"}}, {"ts_energy_t", {0.99, "EUR"}},
        {"ts_energy_s", {1.99, "EUR"}},    {"ts_energy_m", {3.99, "EUR"}},
        {"ts_energy_l", {19.99, "EUR"}},   {"ts_starterpack", {2.99, "EUR"}}};
    std::vector<std::string> started;
    std::set<std::string> receipts;

    void Initialize(std::vector<StoreProductDefinition> products, StoreListener* l) override {
        ++initializeCalls;
        registered = std::move(products);
        listener = l;
    }
    // Answers the pending initialisation.
    void Connect(bool ok) {
        products_.clear();
        // Each registered product is listed even when the catalogue lacks it; it then keeps the
        // default price and availability.
        for (const StoreProductDefinition& d : registered) {
            StoreProduct p;
            p.id = p.storeSpecificId = d.id;
            p.type = d.type;
            if (auto found = catalogue.find(d.id); found != catalogue.end()) {
                p.availableToPurchase = true;
                p.localizedPrice = found->second.first;
                p.isoCurrencyCode = found->second.second;
            }
            products_.push_back(p);
        }
        // Set before the listener is called, so that a WithId lookup made from inside
        // OnInitialized already finds the products. After a failure WithId answers null although
        // the list is filled.
        connected_ = ok;
        if (ok)
            listener->OnInitialized();
        else
            listener->OnInitializeFailed(StoreInitializationFailureReason::PurchasingUnavailable);
    }
    // The pointer leads into products_, so it holds only until the next Connect rebuilds the list.
    const StoreProduct* WithId(const std::string& id) const override {
        if (!connected_) return nullptr;
        for (const StoreProduct& p : products_)
            if (p.id == id) return &p;
        return nullptr;
    }
    void InitiatePurchase(const std::string& id) override { started.push_back(id); }
    // The store hands over a product (any id, known to it or not).
    void Deliver(const std::string& id) {
        StoreProduct p;
        p.id = p.storeSpecificId = id;
        if (const StoreProduct* known = WithId(id)) p = *known;
        listener->ProcessPurchase(p);
    }
    void Fail(const std::string& id, StorePurchaseFailureReason reason) {
        StoreProduct p;
        p.id = p.storeSpecificId = id;
        listener->OnPurchaseFailed(p, reason);
    }
    void RestoreTransactions(std::function<void(bool)> done) override {
        // Every receipt goes through ProcessPurchase before done hears true, the same path as a
        // bought product.
        for (const std::string& id : receipts)
            Deliver(id);
        if (done) done(true);
    }
    bool HasReceipt(const std::string& id) const override { return receipts.count(id) != 0; }

private:
    std::vector<StoreProduct> products_;
    bool connected_ = false;
};

} // namespace tessara::testing
