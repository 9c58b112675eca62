/*
 * Plays the part of an app store on the device: it offers the products of a JSON catalogue, asks
 * for confirmation on a sheet and reports the outcome to a listener. Initialize builds the product
 * list after a delay, and purchases are refused until it has succeeded. InitiatePurchase then
 * holds one pending product until Confirm or Cancel settles it. Receipts of non-consumables go
 * into the settings, from where RestoreTransactions hands them to the listener again. The store
 * must be owned by a shared_ptr, because its delayed answers and sheet callbacks reach it through
 * weak references.
 */
#include "services/LocalStore.h"

#include "services/StoreSheet.h"

#include "engine/Engine.h"
#include "engine/anim/Routine.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace tessara {

namespace {

// The object on which the store's delayed answers run; it survives scene loads.
class LocalStoreRunner : public engine::Component {};

// Both parameters are taken by value so that they live in the coroutine's frame across the wait; a
// reference could dangle by the time the action runs.
engine::Routine RunLater(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds(seconds);
    action();
}

engine::SettingsStore& Settings() {
    return engine::Engine::Instance().settings();
}

} // namespace

const char* ToString(StoreInitializationFailureReason reason) {
    // There is no default label, so a compiler can warn when a new reason is not handled here. The
    // return after the switch covers values outside the enumeration.
    switch (reason) {
    case StoreInitializationFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case StoreInitializationFailureReason::NoProductsAvailable:
        return "NoProductsAvailable";
    case StoreInitializationFailureReason::AppNotKnown:
        return "AppNotKnown";
    }
    return "Unknown";
}

const char* ToString(StorePurchaseFailureReason reason) {
    switch (reason) {
    case StorePurchaseFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case StorePurchaseFailureReason::ExistingPurchasePending:
        return "ExistingPurchasePending";
    case StorePurchaseFailureReason::ProductUnavailable:
        return "ProductUnavailable";
    case StorePurchaseFailureReason::SignatureInvalid:
        return "SignatureInvalid";
    case StorePurchaseFailureReason::UserCancelled:
        return "UserCancelled";
    case StorePurchaseFailureReason::PaymentDeclined:
        return "PaymentDeclined";
    case StorePurchaseFailureReason::DuplicateTransaction:
        return "DuplicateTransaction";
    case StorePurchaseFailureReason::Unknown:
        return "Unknown";
    }
    return "Unknown";
}

std::optional<LocalStoreCatalogue> LocalStoreCatalogue::FromJson(const std::string& text,
                                                                 std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so fails the next test. The first fault ends the reading, and error is left untouched on
    // success.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        error = "the catalogue is not a JSON object";
        return std::nullopt;
    }
    LocalStoreCatalogue catalogue;
    if (json.contains("initDelaySeconds")) {
        const nlohmann::json& delay = json["initDelaySeconds"];
        if (!delay.is_number() || delay.get<double>() < 0 || delay.get<double>() > 60) {
            error = "\"initDelaySeconds\" must be a number of seconds from 0 to 60";
            return std::nullopt;
        }
        catalogue.initDelaySeconds = delay.get<float>();
    }
    if (!json.contains("products") || !json["products"].is_array()) {
        error = "\"products\" must be an array";
        return std::nullopt;
    }
    for (const nlohmann::json& item : json["products"]) {
        Entry entry;
        if (!item.is_object() || !item.contains("id") || !item["id"].is_string() ||
            item["id"].get<std::string>().empty()) {
            error = "every product needs a non-empty \"id\"";
            return std::nullopt;
        }
        entry.id = item["id"].get<std::string>();
        // A title that is missing or not a string is tolerated, unlike a bad price or currency;
        // Initialize shows the id when the title is empty.
        if (item.contains("title") && item["title"].is_string())
            entry.title = item["title"].get<std::string>();
        if (item.contains("price")) {
            if (!item["price"].is_number() || !std::isfinite(item["price"].get<double>()) ||
                item["price"].get<double>() < 0) {
                error = "the price of \"" + entry.id + "\" must be a number of at least 0";
                return std::nullopt;
            }
            entry.price = item["price"].get<double>();
        }
        if (item.contains("currency")) {
            // A currency that is not a string becomes "?", which fails the length test below, so
            // both kinds of mistake share one error. An empty code passes, "EUR" passes and "eur"
            // does not; the code is not looked up in a list of real currencies.
            const std::string code = item["currency"].is_string() ? item["currency"].get<std::string>() : "?";
            const bool iso = code.empty() ||
                             (code.size() == 3 && std::all_of(code.begin(), code.end(),
                                                              [](char c) { return c >= 'A' && c <= 'Z'; }));
            if (!iso) {
                error = "the currency of \"" + entry.id + "\" must be an ISO 4217 code such as \"EUR\"";
                return std::nullopt;
            }
            entry.currency = code;
        }
        // The entry has not been added yet, so a match can only be an earlier product with the
        // same id.
        if (catalogue.Find(entry.id)) {
            error = "\"" + entry.id + "\" is listed twice";
            return std::nullopt;
        }
        catalogue.products.push_back(std::move(entry));
    }
    return catalogue;
}

// The pointer refers into products and is valid only until that vector changes.
const LocalStoreCatalogue::Entry* LocalStoreCatalogue::Find(const std::string& id) const {
    for (const Entry& entry : products)
        if (entry.id == id) return &entry;
    return nullptr;
}

std::optional<LocalStore::Behaviour> LocalStore::ParseDecline(const std::string& name) {
    using R = StorePurchaseFailureReason;
    // UserCancelled has no name here, so asking for it gives nullopt; that outcome comes from
    // Cancel. The name "unknown" is a valid choice and differs from a name that is not recognised.
    static const std::pair<const char*, R> reasons[] = {
        {"purchasing-unavailable", R::PurchasingUnavailable},
        {"existing-purchase-pending", R::ExistingPurchasePending},
        {"product-unavailable", R::ProductUnavailable},
        {"signature-invalid", R::SignatureInvalid},
        {"payment-declined", R::PaymentDeclined},
        {"duplicate-transaction", R::DuplicateTransaction},
        {"unknown", R::Unknown},
    };
    Behaviour behaviour;
    // This one makes Initialize fail, while the names in the table leave initialization alone and
    // take effect in Confirm.
    if (name == "init") {
        behaviour.failInitialization = true;
        return behaviour;
    }
    for (const auto& [text, reason] : reasons)
        if (name == text) {
            behaviour.decline = reason;
            return behaviour;
        }
    return std::nullopt;
}

LocalStore::LocalStore(LocalStoreCatalogue catalogue) : catalogue_(std::move(catalogue)) {}

// When the last shared_ptr goes, the weak references held by the sheet and the delayed answers
// have already expired, so closing the sheet here cannot call back into the store.
LocalStore::~LocalStore() {
    if (StoreSheet* sheet = sheet_.Get()) sheet->Close();
    if (engine::Component* runner = runner_.Get()) engine::GameObject::Destroy(&runner->gameObject());
}

std::shared_ptr<LocalStore> LocalStore::FromAssets() {
    std::optional<nlohmann::ordered_json> json =
        engine::Engine::Instance().resources().LoadConfigJson(catalogueName);
    std::string error = "the file is missing or not JSON";
    std::optional<LocalStoreCatalogue> catalogue;
    // Turned back into text so that the file goes through the same checks as any other catalogue.
    // If nothing was loaded, error keeps the text set above.
    if (json) catalogue = LocalStoreCatalogue::FromJson(json->dump(), error);
    if (!catalogue) {
        engine::Log::Error(std::string("config/") + catalogueName + ".json is not usable (" + error +
                           "); the store sells nothing");
        // An empty catalogue keeps the caller from having to handle a missing store: Initialize
        // later reports a failure to the listener instead.
        catalogue = LocalStoreCatalogue{};
    }
    return std::make_shared<LocalStore>(std::move(*catalogue));
}

void LocalStore::Later(float seconds, std::function<void()> action) {
    engine::Component* runner = runner_.Get();
    // The runner is created on first use and again if its object was destroyed or is about to be.
    // It is kept across scene loads, otherwise a load during the wait would drop the answer.
    if (!runner || runner->IsDestroyPending()) {
        engine::GameObject* object = engine::GameObject::Create("LocalStore");
        object->DontDestroyOnLoad();
        runner = object->AddComponent<LocalStoreRunner>();
        runner_ = runner;
    }
    std::weak_ptr<LocalStore> self = weak_from_this();
    runner->StartRoutine(RunLater(seconds, [self, action = std::move(action)] {
        // The actions capture a plain this, so they may run only while the store exists. Holding
        // alive also keeps the store in place until the action returns, even if the listener drops
        // the last other reference meanwhile.
        if (std::shared_ptr<LocalStore> alive = self.lock()) action();
    }));
}

void LocalStore::Initialize(std::vector<StoreProductDefinition> products, StoreListener* listener) {
    // Kept as a plain pointer and used for later answers too, so the listener has to stay valid
    // for as long as the store may call it.
    listener_ = listener;
    Later(catalogue_.initDelaySeconds, [this, products = std::move(products)] {
        if (behaviour_.failInitialization) {
            listener_->OnInitializeFailed(StoreInitializationFailureReason::PurchasingUnavailable);
            return;
        }
        // Rebuilding the list invalidates product pointers handed out earlier by WithId.
        products_.clear();
        // The caller's definitions decide what is listed: a catalogue entry nobody asked for is
        // not offered, and a definition without an entry is kept but not marked as available. One
        // available product is enough for success.
        for (const StoreProductDefinition& definition : products) {
            StoreProduct product;
            product.id = product.storeSpecificId = definition.id;
            product.type = definition.type;
            if (const LocalStoreCatalogue::Entry* entry = catalogue_.Find(definition.id)) {
                product.availableToPurchase = true;
                product.title = entry->title.empty() ? entry->id : entry->title;
                product.localizedPrice = entry->price;
                product.isoCurrencyCode = entry->currency;
            }
            products_.push_back(std::move(product));
        }
        const bool any = std::any_of(products_.begin(), products_.end(),
                                     [](const StoreProduct& p) { return p.availableToPurchase; });
        if (!any) {
            listener_->OnInitializeFailed(StoreInitializationFailureReason::NoProductsAvailable);
            return;
        }
        // Set before the callback, so the listener can already look up products and start a
        // purchase inside OnInitialized.
        initialized_ = true;
        listener_->OnInitialized();
    });
}

const StoreProduct* LocalStore::WithId(const std::string& productId) const {
    // Until initialization has succeeded no product is found, so an early purchase ends as
    // ProductUnavailable.
    if (!initialized_) return nullptr;
    for (const StoreProduct& product : products_)
        if (product.id == productId) return &product;
    return nullptr;
}

std::string LocalStore::Text(const std::string& id, const std::string& fallback) const {
    if (!texts_) return fallback;
    std::string text = texts_(id, fallback);
    // An empty translation counts as a missing one, so the sheet does not show a blank label where
    // a fallback exists.
    return text.empty() ? fallback : text;
}

void LocalStore::InitiatePurchase(const std::string& productId) {
    const StoreProduct* product = WithId(productId);
    // Stands in when no product matches, so that the listener still learns which id was refused.
    StoreProduct unknown;
    unknown.id = unknown.storeSpecificId = productId;
    if (!listener_) return;
    // Tested before availability: while a sheet waits for its answer, a second request gets
    // ExistingPurchasePending even for an id the store does not know. The first purchase stays as
    // it was.
    if (pending_) {
        listener_->OnPurchaseFailed(product ? *product : unknown,
                                    StorePurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    if (!product || !product->availableToPurchase) {
        listener_->OnPurchaseFailed(product ? *product : unknown,
                                    StorePurchaseFailureReason::ProductUnavailable);
        return;
    }
    pending_ = productId;
    StoreSheet::Content content;
    content.heading = Text("store.heading", "Tessara Store");
    content.product = Text("store.product." + productId, product->title);
    // A price of 1.5 with "EUR" reads "EUR 1.50". A price of 0, or a product without a currency
    // code, shows the free text.
    content.price = product->isoCurrencyCode.empty() || product->localizedPrice <= 0
                        ? Text("store.free", "Free")
                        : product->isoCurrencyCode + " " + fmt::format("{:.2f}", product->localizedPrice);
    content.buy = Text("store.buy", "Buy");
    content.cancel = Text("store.cancel", "Cancel");
    // The sheet holds a weak reference, so an open sheet does not keep the store alive.
    std::weak_ptr<LocalStore> self = weak_from_this();
    sheet_ = StoreSheet::Open(
        content,
        [self] {
            if (auto store = self.lock()) store->Confirm();
        },
        [self] {
            if (auto store = self.lock()) store->Cancel();
        });
}

bool LocalStore::SheetOpen() const {
    const StoreSheet* sheet = sheet_.Get();
    // A sheet that is already on its way to being destroyed counts as closed.
    return sheet && !sheet->IsDestroyPending();
}

void LocalStore::CloseSheet() {
    if (StoreSheet* sheet = sheet_.Get()) sheet->Close();
    sheet_.Reset();
}

void LocalStore::Confirm() {
    // A second press, or one after Cancel, finds nothing pending and is ignored.
    if (!pending_) return;
    // Copied because the reset destroys the stored id. Clearing it before the listener is called
    // lets the listener start another purchase from its callback.
    const std::string id = *pending_;
    pending_.reset();
    CloseSheet();
    const StoreProduct* product = WithId(id);
    if (!product || !listener_) return;
    // A scripted decline takes effect only after the player has confirmed, and leaves no receipt.
    if (behaviour_.decline) {
        listener_->OnPurchaseFailed(*product, *behaviour_.decline);
        return;
    }
    // The receipt is kept before the product is handed over, so a crash in between loses nothing
    // that a restore cannot bring back.
    if (product->type == StoreProductType::NonConsumable) AddReceipt(id);
    // Consumables arrive here without a receipt, so a later restore does not hand them out again.
    listener_->ProcessPurchase(*product);
}

void LocalStore::Cancel() {
    if (!pending_) return;
    const std::string id = *pending_;
    pending_.reset();
    CloseSheet();
    // A scripted decline plays no part here: cancelling reports UserCancelled.
    if (const StoreProduct* product = WithId(id); product && listener_)
        listener_->OnPurchaseFailed(*product, StorePurchaseFailureReason::UserCancelled);
}

std::vector<std::string> LocalStore::Receipts() const {
    std::vector<std::string> ids;
    const std::string stored = Settings().GetString(receiptsKey);
    if (stored.empty()) return ids;
    const nlohmann::json json = nlohmann::json::parse(stored, nullptr, false);
    // An unreadable list is logged and read as no receipts; entries that are not strings are
    // skipped.
    if (!json.is_array()) {
        engine::Log::Error(std::string("The store's receipts under \"") + receiptsKey +
                           "\" do not read as a list: " + stored);
        return ids;
    }
    for (const nlohmann::json& item : json)
        if (item.is_string()) ids.push_back(item.get<std::string>());
    return ids;
}

void LocalStore::AddReceipt(const std::string& productId) {
    // Buying an owned product again adds no second receipt, so a restore hands it over once.
    if (HasReceipt(productId)) return;
    const std::string stored = Settings().GetString(receiptsKey);
    // Empty text is not valid JSON, so a first purchase starts from "[]". The stored list is
    // extended directly and not rebuilt from Receipts, which keeps entries that Receipts would
    // skip.
    nlohmann::json json = nlohmann::json::parse(stored.empty() ? "[]" : stored, nullptr, false);
    if (!json.is_array()) {
        // Kept beside, never overwritten silently.
        Settings().SetString(std::string(receiptsKey) + ".unreadable", stored);
        json = nlohmann::json::array();
    }
    json.push_back(productId);
    Settings().SetString(receiptsKey, json.dump());
    // Flushed here because Confirm hands the product over right after this call.
    Settings().Flush();
}

bool LocalStore::HasReceipt(const std::string& productId) const {
    const std::vector<std::string> ids = Receipts();
    return std::find(ids.begin(), ids.end(), productId) != ids.end();
}

void LocalStore::RestoreTransactions(std::function<void(bool)> done) {
    Later(catalogue_.initDelaySeconds, [this, done = std::move(done)] {
        // Tested after the delay, so an initialization that finishes during the wait still counts.
        if (!initialized_) {
            if (done) done(false);
            return;
        }
        // Receipts returns a copy, so a listener that causes new receipts does not disturb the
        // loop. A receipt whose product is no longer listed is passed over but stays stored.
        // Products not marked as available are still restored, and the answer is true even when
        // there was nothing to restore.
        for (const std::string& id : Receipts())
            if (const StoreProduct* product = WithId(id); product && listener_)
                listener_->ProcessPurchase(*product);
        if (done) done(true);
    });
}

} // namespace tessara
