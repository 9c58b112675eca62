#pragma once
// The balance of "energy", the game's one hard currency. It is static and process-wide: the balance is
// read from the settings key "hard_currency" the first time it is asked for (0 when the key is absent)
// and kept in memory; every change publishes HardCurrencyAmountChangedMessage first (so the displays
// refresh) and is then written to the store and flushed.
//
// The cached balance belongs to the running engine (its settings store). When the engine changes -
// every test makes its own - the next use reads the balance again from the new engine's store. Using
// the manager while no engine runs raises engine::EngineError.

#include <string>

namespace tessara {

class HardCurrencyManager {
public:
    HardCurrencyManager() = delete;

    // Settings key of the balance (an integer).
    static constexpr const char* _prefsKey = "hard_currency";
    // A stored value that cannot be read as a balance is kept under this key before it is replaced,
    // so a broken balance is never lost silently.
    static constexpr const char* unreadableKey = "hard_currency.unreadable";

    // Energy in each of the store's packs (the starter pack grants a small pack).
    static constexpr int tinyPack = 20;
    static constexpr int smallPack = 55;
    static constexpr int mediumPack = 120;
    static constexpr int largePack = 750;
    static constexpr int extraLargePack = 0;
    static constexpr int extraExtraLargePack = 0;

    // The balance. A stored integer is used as it is; an integral text or float written by an older
    // version is taken over; anything else is logged, kept under unreadableKey and counts as 0.
    static int Amount();
    // Sets the balance with no bound of its own: publishes HardCurrencyAmountChangedMessage, then
    // stores the value and flushes the store. Callers check the balance before they spend.
    static void SetAmount(int value);

    // Adds `amount` (negative takes away) and stores the result. The sum is held within the range of
    // the balance's integer, so a huge grant saturates instead of wrapping round to a debt.
    static void Add(int amount);
    // Takes `amount` units when the balance covers them and answers true. A balance that is too small,
    // or an amount below 1, changes nothing and answers false.
    static bool TrySpend(int amount);

    // Forgets the cached balance; the next use reads it from the running engine's store again.
    static void ResetForTests();
};

} // namespace tessara
