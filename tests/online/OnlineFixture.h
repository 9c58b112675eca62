#pragma once
// A headless engine with its own data folder, the game's popup templates and a fixed clock, for the
// error reporter, the connection indicator and the backend session.

#include "engine/PlatformTempFolder.h"

#include "infra/LocalizationManager.h"
#include "ui/PopupRegistry.h"

#include "engine/Engine.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiQueries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessara::testing {

class OnlineTest : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60;

    engine::testing::TempFolder folder;
    engine::Engine engine{Config(folder.path().string())};
    // Every address the game asked the platform to open.
    std::vector<std::string> opened;

    static engine::EngineConfig Config(const std::string& dataDir) {
        engine::EngineConfig config;
        config.inMemorySettings = true;
        config.assetsDir = TESSARA_SOURCE_ASSETS;
        config.dataDir = dataDir;
        return config;
    }

    void SetUp() override {
        RegisterPopups(engine.resources());
        LocalizationManager::Instance()->SetLanguage(SystemLanguage::English, false);
        engine.clock().SetOverride([] { return engine::DateTime{2026, 12, 23, 19, 5, 7}; });
        engine.platform().SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Step(Frame);
    }

    // The named object when it is shown (active in the hierarchy).
    static engine::GameObject* Shown(const std::string& name) { return engine::ui::FindObject(name, false); }
};

} // namespace tessara::testing
