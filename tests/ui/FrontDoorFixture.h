#pragma once
// The real scenes of the front door (splash, menu, gameplay), headless, driven through the pointer:
// a click is a press and a release at the centre of a control, a frame apart.

#include "scenes/SceneRegistry.h"

#include "infra/LocalizationManager.h"
#include "persistence/HardCurrencyManager.h"
#include "persistence/PlayerDataManager.h"
#include "progression/StyleManager.h"
#include "ui/PopupRegistry.h"
#include "ui/PopupTemplates.h"

#include "engine/Engine.h"
#include "engine/PointerTap.h"
#include "engine/platform/Input.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiQueries.h"

#include <gtest/gtest.h>

#include <string>

namespace tessara::testing {

class FrontDoorTest : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60;

    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.inMemorySettings = true;
        config.assetsDir = TESSARA_SOURCE_ASSETS;
        return config;
    }

    engine::Engine engine{Config()};
    engine::ScriptedInput input{engine.input()};

    void SetUp() override {
        PlayerDataManager::ResetForTests();
        StyleManager::ResetForTests();
        HardCurrencyManager::ResetForTests();
        // A game started from the front door is a normal one: the player has had the tutorial.
        PlayerDataManager::SetTutorialCompleted();
        RegisterPopups(engine.resources());
        LocalizationManager::Instance()->SetLanguage(SystemLanguage::English, false);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Step(Frame);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60) + 1); }

    // The scenes are registered on the first load, so tests of the scene controller alone stay in place
    // when it asks for a scene.
    void Load(const char* scene, int frames = 2) {
        if (!engine.scenes().Has(MainMenuSceneName)) RegisterScenes(engine.scenes());
        ASSERT_TRUE(engine.scenes().LoadSceneNow(scene));
        Frames(frames);
    }
    std::string Scene() { return engine.scenes().activeSceneName(); }

    static engine::GameObject* Find(const std::string& name) { return engine::ui::FindObject(name, false); }
    static bool Shown(const std::string& name) { return Find(name) != nullptr; }

    // Presses and releases the pointer over the shown object `name`; false when it is not shown.
    bool Tap(const std::string& name) {
        return engine::testing::TapObject(input, name, [this](int n) { Frames(n); });
    }
    void TapAt(engine::Vec2 at) {
        engine::testing::TapAt(input, at, [this](int n) { Frames(n); });
    }
    void Key(engine::Key key) {
        input.KeyPress(key);
        Frames(2);
    }
    engine::SettingsStore& Settings() { return engine.settings(); }
};

} // namespace tessara::testing
