// libFuzzer target for the values the game reads back from the settings store besides the saved game:
// the player record (with its booster-time dictionary) as text and through its manager, the energy
// balance in every type it may be stored as, and the date-time texts the record carries. The first
// byte of an input picks the reader, the rest is the stored value. A record that reads must write back
// to a text that reads to the same record.

#include "engine/Engine.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "persistence/HardCurrencyManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace tessara;

std::unique_ptr<engine::Engine> running;

void CheckRecordText(const std::string& text) {
    std::optional<PlayerData> record = PlayerData::Parse(text, nullptr);
    if (!record) return;
    const std::string written = record->ToJsonText(false);
    std::optional<PlayerData> back = PlayerData::Parse(written, nullptr);
    if (!back || back->ToJsonText(false) != written) {
        engine::Log::Error("PlayerData: written text does not read back to the same record");
        std::abort();
    }
}

// The record as the game meets it at start-up: loaded by its manager and asked what the menus ask.
void CheckStoredRecord(const std::string& text) {
    running->settings().DeleteAll();
    running->settings().SetString(PlayerDataManager::playerDataKey, text);
    PlayerDataManager::ResetForTests();
    (void)PlayerDataManager::HighScore();
    (void)PlayerDataManager::BestGiftStreak();
    (void)PlayerDataManager::HasTemporaryUnlimitedPlay();
    (void)PlayerDataManager::ShouldOfferStarterPack();
    for (BoosterType type : {BoosterType::Drill, BoosterType::Detonator, BoosterType::Undo}) {
        (void)PlayerDataManager::GetBoosterCooldown(type);
        (void)PlayerDataManager::IsBoosterReady(type);
    }
}

void CheckBalance(const std::uint8_t* data, std::size_t size, std::uint8_t kind) {
    engine::SettingsStore& settings = running->settings();
    settings.DeleteAll();
    const char* key = HardCurrencyManager::_prefsKey;
    if (kind == 0) {
        settings.SetString(key, std::string(reinterpret_cast<const char*>(data), size));
    } else if (size >= 4) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, data, 4);
        if (kind == 1) {
            float value = 0;
            std::memcpy(&value, &bits, 4);
            settings.SetFloat(key, value);
        } else {
            settings.SetInt(key, static_cast<int>(bits));
        }
    }
    HardCurrencyManager::ResetForTests();
    const int amount = HardCurrencyManager::Amount();
    HardCurrencyManager::Add(amount);
    (void)HardCurrencyManager::TrySpend(1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoLevel(engine::LogLevel::Exception);
    engine::EngineConfig config;
    config.inMemorySettings = true;
    running = std::make_unique<engine::Engine>(config);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 6) {
    case 0:
        CheckRecordText(text);
        break;
    case 1:
        CheckStoredRecord(text);
        break;
    case 2:
    case 3:
    case 4:
        CheckBalance(data + 1, size - 1, static_cast<std::uint8_t>(data[0] % 6 - 2));
        break;
    default:
        if (std::optional<engine::DateTime> date = engine::DateTime::Parse(text)) (void)date->ToString();
        break;
    }
    return 0;
}
