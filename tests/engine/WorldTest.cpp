/*
 * Drives the object world through whole frames and compares what the components saw with an exact
 * expected sequence. Most tests create objects through the static GameObject::Create, which takes
 * no engine argument and relies on the one live Engine that the fixture owns. They then call
 * Frame() and check either a journal of hook calls shared by all recorders, or the state of
 * objects and handles. Adding a recorder to an active object already writes entries, so tests that
 * measure a later phase run a frame and clear the journal first.
 */
#include "engine/scene/World.h"
#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct EngineFixture : ::testing::Test {
    // Declared before the engine so that it outlives the objects that write into it.
    std::vector<std::string> journal;
    EngineConfig Config() {
        EngineConfig c;
        c.inMemorySettings = true;
        return c;
    }
    // GoogleTest builds a new fixture for each test, so each one starts with a fresh engine. A
    // test on this fixture must not create another, because a second live Engine throws.
    Engine engine{Config()};
    // Passes a fixed step of a sixtieth of a second instead of a measured time, so runs are
    // repeatable.
    void Frame() { engine.Step(1.0f / 60); }
};

// Records every hook call into a shared journal.
struct Recorder : Component {
    // Borrowed, and followed by Note without a null check: it has to be set before the first hook
    // runs and stay valid until OnDestroy has written its entry.
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    void Note(const char* hook) { journal->push_back(tag + "." + hook); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// For an active object, the SetActive at the end is what sets off Awake and OnEnable, so both
// entries are in the journal when this returns. The switch off and on also reaches components
// already active on the object or below it, so recorders there write an extra OnDisable and
// OnEnable.
Recorder* AddRecorder(GameObject* o, std::vector<std::string>& journal, std::string tag) {
    // Awake runs inside AddComponent, before the journal pointer could be set afterwards,
    // so the object is made inactive while the recorder is wired.
    bool wasActive = o->activeSelf();
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    r->journal = &journal;
    r->tag = std::move(tag);
    // Restores the old state instead of forcing true, so an object that was inactive stays so
    // after gaining a recorder.
    o->SetActive(wasActive);
    return r;
}

// Counts before it throws, so the number of calls is known although none of them returns normally.
struct Thrower : Component {
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("boom in update");
    }
};

} // namespace

TEST_F(EngineFixture, HooksRunInFrameOrder) {
    auto& j = journal;
    AddRecorder(GameObject::Create("a"), j, "a");
    EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frame();
    Frame();
    // Start appears once, ahead of the first Update; the second frame adds only Update and
    // LateUpdate.
    EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                           "a.Update", "a.LateUpdate"}));
}

TEST_F(EngineFixture, ObjectCreatedDuringUpdateStartsNextFrame) {
    auto& j = journal;
    struct Spawner : Component {
        std::vector<std::string>* j = nullptr;
        bool done = false;
        void Update() override {
            // The spawner is the older object and updates first. Without this guard it would spawn
            // again in the second frame, and the new object's Awake would take index 3, where
            // late.Update is expected.
            if (done) return;
            done = true;
            AddRecorder(GameObject::Create("late"), *j, "late");
        }
    };
    auto* s = GameObject::Create("spawner")->AddComponent<Spawner>();
    // Wiring after AddComponent is enough here: Spawner has no Awake or OnEnable, and Update waits
    // for Frame().
    s->j = &j;
    Frame();
    EXPECT_EQ(j, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    Frame();
    // at() throws on a missing entry, which fails the test instead of reading past the end.
    EXPECT_EQ(j.at(2), "late.Start");
    EXPECT_EQ(j.at(3), "late.Update");
}

TEST_F(EngineFixture, ReparentingKeepsWorldOrLocalPlacement) {
    auto* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 2});
    auto* child = GameObject::Create("child");
    child->transform().SetPosition({10, 4, 0});

    // The second argument chooses what survives: true keeps the world placement and recomputes the
    // local one, false keeps the local values and lets the object move in the world.
    child->transform().SetParent(&parent->transform(), true);
    Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 4, 1e-4);
    // (0, 4) relative to the parent, undone by a 90 degree turn and scale 2, is local (2, 0).
    EXPECT_NEAR(child->transform().localPosition().x, 2, 1e-4);
    EXPECT_NEAR(child->transform().localPosition().y, 0, 1e-4);
    // World scale is kept as well: under a parent of scale 2 the child's local scale has to become
    // 0.5 to still give 1.
    EXPECT_NEAR(child->transform().lossyScale().x, 1, 1e-4);

    auto* other = GameObject::Create("other");
    child->transform().SetParent(&other->transform(), false);
    // The new parent has default placement at the origin, so the kept local (2, 0) is now the
    // world position too.
    EXPECT_NEAR(child->transform().position().x, 2, 1e-4); // local kept, world moved
    EXPECT_EQ(parent->transform().childCount(), 0);
    EXPECT_EQ(other->transform().GetChild(0), &child->transform());

    child->transform().SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().position().x, 2, 1e-4);
}

TEST_F(EngineFixture, ReparentingRefusesCycles) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", &a->transform());
    // b already hangs under a, so this would close a loop with no root above it. The call must
    // change nothing on either side.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST_F(EngineFixture, EulerAnglesApplyZThenXThenY) {
    auto* o = GameObject::Create("o");
    o->transform().SetLocalEulerAngles({90, 90, 0});
    // Left-handed: +90 about x turns up (y) into forward (z); then +90 about y turns forward into right.
    Vec3 up = o->transform().up();
    // Tells the two orders apart: with y applied first, up would be untouched by that turn and
    // then end at forward, (0, 0, 1).
    EXPECT_NEAR(up.x, 1, 1e-4);
    EXPECT_NEAR(up.y, 0, 1e-4);
    EXPECT_NEAR(up.z, 0, 1e-4);
    Vec3 e = o->transform().localEulerAngles();
    // At x = 90 the y and z turns share one axis, so many pairs describe the same rotation. The
    // whole turn is expected back in y, and z is left unchecked.
    EXPECT_NEAR(e.x, 90, 1e-2);
    EXPECT_NEAR(e.y, 90, 1e-2);

    // With x between -90 and 90 the angles are unique up to full turns, so all three must survive
    // the round trip.
    Quat q = Quat::Euler(30, 45, 60);
    Vec3 back = q.EulerAngles();
    EXPECT_NEAR(back.x, 30, 1e-2);
    EXPECT_NEAR(back.y, 45, 1e-2);
    EXPECT_NEAR(back.z, 60, 1e-2);
}

TEST_F(EngineFixture, DestructionIsDeferredAndEmptiesHandles) {
    auto& j = journal;
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", &parent->transform());
    AddRecorder(parent, j, "p");
    auto* rc = AddRecorder(child, j, "c");
    Frame();
    // Drops the entries from creation and the first frame, so the final comparison covers teardown
    // alone.
    j.clear();

    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Recorder> compRef(rc);
    // Marks the object at once but leaves the teardown to the frame. Until then a kept handle
    // still reads as set while Find no longer returns the object, so the two can disagree.
    GameObject::Destroy(parent);
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(childRef);
    EXPECT_TRUE(parent->IsDestroyPending());
    EXPECT_EQ(engine.world().Find("parent"), nullptr);

    Frame(); // a destroy-pending subtree no longer updates
    // Only the parent was passed to Destroy; its child and the component on that child go with it.
    // From here the raw pointers must not be followed, while the handles can still be asked.
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(engine.world().Count(), 0);
    // Children are torn down before their parent; each gets OnDisable, then OnDestroy.
    EXPECT_EQ(j, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(EngineFixture, DestroyingAChildDetachesItOnly) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", &parent->transform());
    GameObject::Destroy(child);
    Frame();
    // The parent's child list must be updated too, or it would keep an entry for an object that is
    // gone.
    EXPECT_EQ(parent->transform().childCount(), 0);
    EXPECT_TRUE(parent->IsAlive());
}

TEST_F(EngineFixture, DeactivationDisablesSubtreeAndSkipsUpdates) {
    auto& j = journal;
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", &parent->transform());
    AddRecorder(child, j, "c");
    Frame();
    j.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    Frame();
    EXPECT_EQ(j, (std::vector<std::string>{"c.OnDisable"}));
    parent->SetActive(true);
    Frame();
    // The frame before the clear used up Start, so this also shows that enabling a component again
    // does not start it a second time.
    EXPECT_EQ(j, (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "c.Update", "c.LateUpdate"}));
}

TEST_F(EngineFixture, ActiveStateFollowsActivationAndReparentingOfAnyAncestor) {
    auto* root = GameObject::Create("root");
    auto* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    auto* middle = GameObject::Create("middle", &root->transform());
    auto* leaf = GameObject::Create("leaf", &middle->transform());
    auto* c = AddRecorder(leaf, journal, "leaf");
    struct Step {
        const char* what;
        std::function<void()> act;
        bool leafActive;
    };
    // The rows build on each other: each starts from the state the previous one left, so they
    // cannot be reordered freely. The leaf counts as active only while it and all its ancestors
    // are switched on.
    const std::vector<Step> steps{
        {"root off", [&] { root->SetActive(false); }, false},
        {"root on", [&] { root->SetActive(true); }, true},
        {"middle under a hidden parent", [&] { middle->transform().SetParent(&hidden->transform()); }, false},
        {"the hidden parent shown", [&] { hidden->SetActive(true); }, true},
        {"leaf off itself", [&] { leaf->SetActive(false); }, false},
        {"leaf on, its parent hidden again",
         [&] {
             // Turning the leaf on first means that the false result comes from its ancestor
             // alone. It also leaves the leaf's own flag on, which the next row needs to get true
             // at the top level.
             leaf->SetActive(true);
             hidden->SetActive(false);
         },
         false},
        {"leaf moved to the top", [&] { leaf->transform().SetParent(nullptr); }, true},
    };
    for (const Step& step : steps) {
        step.act();
        // The label names the failing row, since all rows share these two checks.
        EXPECT_EQ(leaf->activeInHierarchy(), step.leafActive) << step.what;
        EXPECT_EQ(c->isActiveAndEnabled(), step.leafActive) << step.what;
    }
    // The hidden parent's own children follow it too.
    EXPECT_FALSE(middle->activeInHierarchy());
}

TEST_F(EngineFixture, PassesVisitOnlyComponentsWithHooksInObjectOrder) {
    struct Data : Component {}; // no hooks at all
    struct OnlyLate : Component {
        std::vector<std::string>* j = nullptr;
        void LateUpdate() override { j->push_back("late"); }
    };
    auto& j = journal;
    auto* first = GameObject::Create("first");
    auto* second = GameObject::Create("second");
    const auto updatesBefore = engine.world().updates().size();
    AddRecorder(second, j, "second");
    for (int i = 0; i < 5; ++i)
        first->AddComponent<Data>();
    first->AddComponent<OnlyLate>()->j = &j;
    // A hook added later to the older object still comes first: objects keep their order.
    AddRecorder(first, j, "first");
    // Only the two recorders join the list. The five Data components and OnlyLate do not override
    // Update, so they cost the update pass nothing.
    EXPECT_EQ(engine.world().updates().size(), updatesBefore + 2);
    Frame();
    j.clear();
    Frame();
    // Within one object the order of adding decides: OnlyLate was added to first before its
    // recorder, so "late" precedes first.LateUpdate.
    EXPECT_EQ(j, (std::vector<std::string>{"first.Update", "second.Update", "late", "first.LateUpdate",
                                           "second.LateUpdate"}));
    EXPECT_EQ(engine.world().pendingStarts().size(), 0u) << "started components leave the list";
}

TEST_F(EngineFixture, ComponentsAddedDuringStartStartNowOnlyWhenTheyComeLater) {
    auto& j = journal;
    auto* early = GameObject::Create("early");
    struct Adder : Component {
        std::vector<std::string>* j = nullptr;
        GameObject* early = nullptr;
        void Start() override {
            AddRecorder(early, *j, "onEarly");                   // behind the pass: next frame
            // AddRecorder switches this object off and on while its own Start is still running, so
            // the start pass has to cope with that.
            AddRecorder(&gameObject(), *j, "onSelf");            // after this one: now
            AddRecorder(GameObject::Create("new"), *j, "onNew"); // a new object: now
        }
    };
    // Must be created after early: the start pass follows object order, so it has already gone by
    // early when Adder::Start runs.
    auto* adderObject = GameObject::Create("adder");
    adderObject->SetActive(false);
    auto* adder = adderObject->AddComponent<Adder>();
    adder->j = &j;
    adder->early = early;
    adderObject->SetActive(true);
    Frame();
    // Filters out the other hooks, whose entries would hide the order under test. It reads the
    // journal by reference, so each call sees the current entries.
    auto starts = [&] {
        std::vector<std::string> out;
        std::copy_if(j.begin(), j.end(), std::back_inserter(out),
                     [](const std::string& e) { return e.ends_with(".Start"); });
        return out;
    };
    EXPECT_EQ(starts(), (std::vector<std::string>{"onSelf.Start", "onNew.Start"}));
    Frame();
    // The journal was not cleared, so the list is cumulative: onEarly is new, and the other two
    // did not start again.
    EXPECT_EQ(starts(), (std::vector<std::string>{"onSelf.Start", "onNew.Start", "onEarly.Start"}));
}

TEST_F(EngineFixture, ComponentsDestroyedDuringAPassAreSkippedSafely) {
    auto& j = journal;
    struct Killer : Component {
        std::vector<GameObject*> victims;
        void Update() override {
            for (GameObject* v : victims)
                engine::Engine::Instance().world().DestroyImmediate(v);
            // The objects are gone after the loop, so their pointers must not be used by a later
            // Update.
            victims.clear();
        }
    };
    // Created first, so it updates before the others and removes the victim while the pass has yet
    // to reach it.
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    AddRecorder(GameObject::Create("victim"), j, "victim");
    AddRecorder(GameObject::Create("survivor"), j, "survivor");
    Frame();
    killer->victims.push_back(engine.world().Find("victim"));
    j.clear();
    Frame();
    // The victim's teardown runs inside the killer's Update, and no Update of its own follows. The
    // survivor behind it still gets its turn, so the removal does not make the pass skip a
    // neighbour.
    EXPECT_EQ(j, (std::vector<std::string>{"victim.OnDisable", "victim.OnDestroy", "survivor.Update",
                                           "survivor.LateUpdate"}));
}

TEST_F(EngineFixture, ExceptionInHookIsLoggedAndFrameGoesOn) {
    LogCapture log;
    auto* t = GameObject::Create("bad")->AddComponent<Thrower>();
    auto& j = journal;
    AddRecorder(GameObject::Create("good"), j, "g");
    Frame();
    Frame();
    // Two frames, two calls: a component that throws is not switched off.
    EXPECT_EQ(t->updates, 2);
    EXPECT_EQ(log.Count(LogLevel::Exception), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom in update"));
    // Stops the test here if nothing was logged, as back() on an empty vector is undefined.
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_NE(log.Entries().back().stackTrace.find("Thrower.Update"), std::string::npos);
    // The good object comes after the throwing one, so each of its updates shows the pass going on
    // past the exception.
    EXPECT_EQ(std::count(j.begin(), j.end(), "g.Update"), 2);
}

TEST_F(EngineFixture, ScenesLoadAtEndOfFrameAndKeepPersistentObjects) {
    int builtA = 0, builtB = 0;
    std::vector<std::string> loaded;
    engine.scenes().Register("A", 0, [&] {
        ++builtA;
        GameObject::Create("fromA");
    });
    engine.scenes().Register("B", 1, [&] {
        ++builtB;
        GameObject::Create("fromB");
    });
    engine::Connection onSceneLoaded =
        engine.scenes().OnSceneLoaded.Connect([&](const std::string& n) { loaded.push_back(n); });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("A"));
    auto* keeper = GameObject::Create("keeper");
    keeper->DontDestroyOnLoad();
    // Not marked itself; it survives the scene change because its parent is.
    auto* keeperChild = GameObject::Create("keeperChild", &keeper->transform());

    // Selects by the number given to Register, so 1 means B. A true result only says that the
    // request was accepted.
    EXPECT_TRUE(engine.scenes().LoadScene(1));
    EXPECT_NE(engine.world().Find("fromA"), nullptr); // not yet: loads at the end of the frame
    Frame();
    EXPECT_EQ(engine.world().Find("fromA"), nullptr);
    EXPECT_NE(engine.world().Find("fromB"), nullptr);
    EXPECT_TRUE(keeper->IsAlive());
    EXPECT_TRUE(keeperChild->IsAlive());
    EXPECT_EQ(engine.scenes().activeSceneName(), "B");
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
    // The immediate load and the deferred one both raise the event, in the order the scenes came
    // up.
    EXPECT_EQ(loaded, (std::vector<std::string>{"A", "B"}));

    LogCapture log;
    // An unknown name is refused at once, with false and an error that contains it.
    EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
}

TEST_F(EngineFixture, PauseAndQuitReachComponents) {
    struct Listener : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto* l = GameObject::Create("l")->AddComponent<Listener>();
    engine.NotifyPause(true);
    engine.NotifyPause(true); // no change, no second call
    engine.NotifyPause(false);
    engine.NotifyQuit();
    // Quitting is announced once as well; the request itself stays set.
    engine.NotifyQuit();
    EXPECT_EQ(l->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(engine.QuitRequested());
}

// Uses no fixture, because the fixture's engine would already be alive and make the first one here
// throw.
TEST(EngineLifetime, OnlyOneEngineAtATime) {
    EngineConfig c;
    c.inMemorySettings = true;
    Engine e(c);
    EXPECT_THROW(Engine second(c), EngineError);
    // The failed second construction must leave the first engine registered.
    EXPECT_TRUE(Engine::Exists());
}
