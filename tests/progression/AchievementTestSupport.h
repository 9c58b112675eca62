#pragma once
// A headless engine with a scripted achievements service and a stand-in session driver whose answers
// the test sets, plus a maker for achievements of any kind from their asset JSON.

#include "progression/BaseAch.h"
#include "progression/GameSessionView.h"

#include "infra/EventAggregator.h"
#include "infra/Messages.h"
#include "services/FakeAchievementsService.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tessara::testing {

class ScriptedSession : public GameSessionView {
public:
    bool tutorial = false;
    int stage = 0;
    bool usedBooster = false;
    bool gameOver = false;

    bool IsTutorial() const override { return tutorial; }
    int CurrentStage() const override { return stage; }
    bool UsedBooster() const override { return usedBooster; }
    bool GetGameOverFlag() const override { return gameOver; }
};

class AchievementTest : public ::testing::Test {
protected:
    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.inMemorySettings = true;
        config.assetsDir = TESSARA_SOURCE_ASSETS;
        return config;
    }

    engine::Engine engine{Config()};
    std::shared_ptr<services::FakeAchievementsService> service =
        std::make_shared<services::FakeAchievementsService>();
    ScriptedSession session;

    void SetUp() override { service->SetSignedIn(true); }

    // The session driver is running (until the returned object is destroyed).
    engine::GameObject* StartSession() {
        engine::GameObject* owner = engine::GameObject::Create("SessionDriver");
        GameSessionView::Register(session, *owner);
        return owner;
    }

    // A listening achievement made from its asset JSON, reporting to the scripted service.
    std::shared_ptr<BaseAch> Make(const engine::Json& json) {
        std::string error;
        std::shared_ptr<BaseAch> ach = BaseAch::FromJson(json, "Test", &error);
        EXPECT_TRUE(ach) << error;
        if (!ach) return nullptr;
        ach->SetService(service);
        ach->Init();
        return ach;
    }
    static engine::Json Asset(const std::string& kind, engine::Json settings = engine::Json::object()) {
        settings["kind"] = kind;
        settings["androidId"] = "test." + kind;
        return settings;
    }

    template <class T>
    static void Publish(const T& message) {
        Events::EventAggregator::Publish(message);
    }
};

} // namespace tessara::testing
