/*
 * Checks three ways of sharing one component: a singleton that is created on demand, one that is
 * just looked up in the scene, and a holder that keeps one live copy of a template. The fixture
 * gives each test its own engine, and the static calls work on that engine's world. Destroying an
 * object takes two stages: the lookups treat it as gone at once, while the object itself leaves
 * the world when a frame is run.
 */
#include "infra/Singleton.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace {

struct AudioStub : tessara::Singleton<AudioStub> {
    // Counts per object, so a rebuilt manager starts again from 0 and a second Init on the same
    // one would show as 2.
    int inits = 0;

protected:
    void Init() override { ++inits; }
};

struct SceneStub : tessara::SingletonX<SceneStub> {};

struct PopupStub : engine::Component {};

struct SingletonTest : ::testing::Test {
    static engine::EngineConfig Config() {
        engine::EngineConfig c;
        c.inMemorySettings = true;
        return c;
    }
    // Google Test constructs a new fixture for each test, so no objects or scenes carry over.
    engine::Engine engine{Config()};
    void Frame() { engine.Step(1.0f / 60); }
};

TEST_F(SingletonTest, InstanceIsCreatedOnceAndSurvivesSceneLoads) {
    engine.scenes().Register("Empty", 0, [] {});
    AudioStub* audio = AudioStub::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->gameObject().name, "AudioStub");
    EXPECT_EQ(AudioStub::Instance(), audio);
    EXPECT_EQ(audio->inits, 1);

    engine.scenes().LoadScene("Empty");
    Frame();
    EXPECT_EQ(AudioStub::Instance(), audio);
    // The same pointer with the count still at 1 shows that the manager was carried over, not
    // built again.
    EXPECT_EQ(audio->inits, 1);
}

TEST_F(SingletonTest, PlacedManagerBecomesTheInstanceAndANewcomerRemovesItself) {
    auto* placed = engine::GameObject::Create("Placed")->AddComponent<AudioStub>();
    EXPECT_EQ(AudioStub::Instance(), placed);
    EXPECT_EQ(placed->inits, 0); // Init is for managers the lookup creates

    auto* newcomer = engine::GameObject::Create("Newcomer")->AddComponent<AudioStub>();
    // The newcomer knows immediately that it lost, but its object stays in the world until the
    // frame has run.
    EXPECT_FALSE(newcomer->IsInstance());
    Frame();
    EXPECT_EQ(engine.world().Find("Newcomer"), nullptr);
    EXPECT_EQ(AudioStub::Instance(), placed);
}

TEST_F(SingletonTest, KilledInstanceIsRebuiltButNotWhileQuitting) {
    AudioStub::Instance();
    AudioStub::KillGameObject();
    // Checked before the frame: a killed instance is no longer handed out even though its
    // destruction is still pending.
    EXPECT_EQ(AudioStub::ExistingInstance(), nullptr);
    Frame();
    AudioStub* second = AudioStub::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(engine.world().Find("AudioStub"), nullptr);
    EXPECT_EQ(second->inits, 1);

    AudioStub::KillGameObject();
    // After quitting, the lookup returns null instead of creating a new manager during shutdown,
    // so callers must be ready for null.
    engine.Quit();
    EXPECT_EQ(AudioStub::Instance(), nullptr);
}

TEST_F(SingletonTest, SceneFoundManagerIsLookedUpAndNeverCreated) {
    EXPECT_EQ(SceneStub::Instance(), nullptr);
    // The failed lookup must not have created an object as a side effect.
    EXPECT_EQ(engine.world().Count(), 0);

    auto* first = engine::GameObject::Create("First")->AddComponent<SceneStub>();
    auto* second = engine::GameObject::Create("Second")->AddComponent<SceneStub>();
    EXPECT_EQ(SceneStub::Instance(), first);
    // No frame follows, so the lookup has to pass over an object that is merely marked for
    // destruction and settle on the second.
    engine::GameObject::Destroy(&first->gameObject());
    EXPECT_EQ(SceneStub::Instance(), second);
}

TEST_F(SingletonTest, ResourceManagerHandsOutOneLiveCopy) {
    // Builds the object under the parent handed to Get, which is how the popup ends up below the
    // canvas.
    engine.resources().RegisterTemplate("Popups/Popup.Stub", [](engine::Transform* parent) {
        auto* object = engine::GameObject::Create("Popup.Stub", parent);
        object->AddComponent<PopupStub>();
        return object;
    });
    tessara::ResourceManager<PopupStub> popups("Popups/Popup.Stub");
    auto* canvas = engine::GameObject::Create("Canvas");
    PopupStub* popup = popups.Get(&canvas->transform());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform().parent(), &canvas->transform());
    // With a live copy present, Get returns it and builds nothing, even when no parent is given.
    EXPECT_EQ(popups.Get(), popup);

    engine::GameObject::Destroy(&popup->gameObject());
    // The request to destroy is enough to end the copy's role; the frame then removes it, so the
    // count below is 2 and not 3.
    EXPECT_EQ(popups.Current(), nullptr);
    Frame();
    PopupStub* again = popups.Get();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(engine.world().Count(), 2); // the canvas and the new copy
}

TEST_F(SingletonTest, ResourceManagerReportsUnusableTemplates) {
    // This template can be built but lacks the PopupStub component, unlike the missing one, which
    // is not registered at all. Both give null and an error in the log.
    engine.resources().RegisterTemplate("Popups/Popup.Plain", [](engine::Transform* parent) {
        return engine::GameObject::Create("Popup.Plain", parent);
    });
    engine::LogCapture log;
    EXPECT_EQ(tessara::ResourceManager<PopupStub>("Popups/Popup.Missing").Get(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not load resource at Popups/Popup.Missing"));
    EXPECT_EQ(tessara::ResourceManager<PopupStub>("Popups/Popup.Plain").Get(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no PopupStub"));
    Frame();
    // The object made from the plain template must not be left behind once it has proved unusable.
    EXPECT_EQ(engine.world().Count(), 0);
}

} // namespace
