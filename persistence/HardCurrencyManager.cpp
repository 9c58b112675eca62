#include "persistence/HardCurrencyManager.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "infra/EventAggregator.h"
#include "infra/Messages.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <optional>

namespace tessara {

namespace {

// The cached balance of the running engine's store (kept in the engine's slot for it).
struct CurrencyState {
    // -1: the key has not been read yet.
    int _amount = -1;
};

engine::SettingsStore& Settings() {
    return engine::Engine::Instance().settings();
}

// The state for the running engine; a new engine starts with an unread balance.
CurrencyState& Current() {
    return engine::Engine::Instance().Slot<CurrencyState>();
}

std::optional<int> ParseWholeInt(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos) return std::nullopt;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    if (*first == '+') ++first;
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc{} || ptr != last) return std::nullopt;
    return value;
}

// The stored balance. An integer is the normal form; a text or float holding a whole number is read
// too. Anything else is kept aside and reported, and the balance counts as 0.
int ReadStoredAmount() {
    engine::SettingsStore& settings = Settings();
    const char* key = HardCurrencyManager::_prefsKey;
    if (!settings.HasKey(key)) return 0;
    // A key holding another type answers the caller's default; two different defaults tell them apart.
    const int asInt = settings.GetInt(key, 0);
    if (asInt != 0 || settings.GetInt(key, 1) == 0) return asInt;

    std::string shown;
    const float asFloat = settings.GetFloat(key, NAN);
    if (!std::isnan(asFloat)) {
        if (std::isfinite(asFloat) && asFloat == std::floor(asFloat) &&
            asFloat >= static_cast<float>(INT_MIN) && asFloat < static_cast<float>(INT_MAX))
            return static_cast<int>(asFloat);
        shown = std::to_string(asFloat);
    } else {
        shown = settings.GetString(key);
        if (std::optional<int> parsed = ParseWholeInt(shown)) return *parsed;
    }
    settings.SetString(HardCurrencyManager::unreadableKey, shown);
    settings.Flush();
    engine::Log::Error(std::string("The stored energy balance \"") + shown +
                       "\" is not a whole number; it was kept under \"" + HardCurrencyManager::unreadableKey +
                       "\" and the balance starts at 0");
    return 0;
}

} // namespace

int HardCurrencyManager::Amount() {
    CurrencyState& state = Current();
    if (state._amount < 0) state._amount = ReadStoredAmount();
    return state._amount;
}

void HardCurrencyManager::SetAmount(int value) {
    CurrencyState& state = Current();
    state._amount = value;
    Events::EventAggregator::Publish(Events::HardCurrencyAmountChangedMessage{});
    engine::SettingsStore& settings = Settings();
    settings.SetInt(_prefsKey, value);
    settings.Flush();
}

void HardCurrencyManager::Add(int amount) {
    const long long sum = static_cast<long long>(Amount()) + amount;
    const long long held = sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : sum);
    if (held != sum)
        engine::Log::Warning("Energy balance held at " + std::to_string(held) + " instead of " +
                             std::to_string(sum));
    SetAmount(static_cast<int>(held));
}

bool HardCurrencyManager::TrySpend(int amount) {
    if (amount < 1) {
        engine::Log::Error("Cannot spend " + std::to_string(amount) +
                           " energy: an amount of at least 1 is needed");
        return false;
    }
    const int balance = Amount();
    if (balance < amount) return false;
    SetAmount(balance - amount);
    return true;
}

void HardCurrencyManager::ResetForTests() {
    if (engine::Engine::Exists()) engine::Engine::Instance().ResetSlot<CurrencyState>();
}

} // namespace tessara
