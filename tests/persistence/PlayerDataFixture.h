#pragma once
// A fresh engine per test with in-memory settings, its own data folder and a clock the test sets.
// The player data manager binds itself to each new engine, so no state leaks between tests.

#include "engine/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "persistence/PlayerDataManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace tessara::test {

inline engine::DateTime At(const char* text) {
    auto parsed = engine::DateTime::Parse(text);
    EXPECT_TRUE(parsed) << text;
    return parsed.value_or(engine::DateTime{});
}

class PlayerDataTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("tessara-player-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
        engine::EngineConfig config;
        config.inMemorySettings = true;
        config.dataDir = dataDir_.string();
        engine_ = std::make_unique<engine::Engine>(config);
        SetNow("2026-03-10 12:00:00");
    }
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    void SetNow(const char* text) {
        now_ = At(text);
        engine_->clock().SetOverride([this] { return now_; });
    }
    engine::SettingsStore& settings() { return engine_->settings(); }
    engine::DataFolder& files() { return engine_->files(); }
    // The stored record as the next start would read it.
    PlayerData Stored() {
        return PlayerData::Parse(settings().GetString("PlayerData")).value_or(PlayerData{});
    }
    // Forgets the live record so the next use loads from the store, as at a new start.
    void Restart() { PlayerDataManager::ResetForTests(); }

    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    engine::DateTime now_;
};

} // namespace tessara::test
