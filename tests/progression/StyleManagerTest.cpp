/*
 * Checks how StyleManager loads, sorts, selects and unlocks styles. The manager and
 * PlayerDataManager keep static state, so the fixture resets both around each test. A test writes
 * its assets, calls Start() to put an engine over them, and then asks the manager, which loads the
 * styles on demand or when LoadStyles() is called. Selections travel through OnStyleChanged into
 * the fixture's `changes` list, while unlocks are read back from the player record and the
 * announcer.
 */
#include "progression/StyleManager.h"

#include "persistence/PlayerDataManager.h"

#include "engine/Engine.h"
#include "engine/platform/SettingsStore.h"

#include "progression/StyleTestAssets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using tessara::PlayerDataManager;
using tessara::Style;
using tessara::StyleManager;
using tessara::testing::StyleTestAssets;

namespace {

// Each test writes its own style assets, then starts an engine over them.
struct StyleManagerTest : ::testing::Test {
    // Reset before the test as well as after it, since tests elsewhere in the same process may
    // have left static state behind.
    void SetUp() override {
        StyleManager::ResetForTests();
        PlayerDataManager::ResetForTests();
    }
    // The factory and the announcer hold lambdas that refer to a test's local variables, so
    // neither may stay installed for the next test.
    void TearDown() override {
        StyleManager::SetUnlockConditionFactory(nullptr);
        StyleManager::SetUnlockAnnouncer(nullptr);
        StyleManager::ResetForTests();
        PlayerDataManager::ResetForTests();
    }
    // Call this after writing the assets. The listener is connected before the test asks for a
    // style, so even an event raised by the first load or selection is recorded.
    engine::Engine& Start() {
        engine::EngineConfig config;
        config.inMemorySettings = true;
        config.assetsDir = assets.Root();
        engine = std::make_unique<engine::Engine>(config);
        subscriptions.push_back(
            StyleManager::OnStyleChanged().Connect([this](const Style& s) { changes.push_back(s.ID()); }));
        return *engine;
    }
    // Three plain styles: files load as a, b, c; indexes sort them b, a, c.
    void WriteThree() {
        assets.Write("a", StyleTestAssets::Definition(1, "alpha"));
        assets.Write("b", StyleTestAssets::Definition(0, "bravo"));
        assets.Write("c", StyleTestAssets::Definition(1, "charlie"));
    }
    // The ids in the manager's own order, which makes sorting easy to compare.
    static std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (const auto& s : StyleManager::AvailableStyles())
            ids.push_back(s->ID());
        return ids;
    }
    // A definition with a line-count unlock. It only becomes a locked style while the player
    // record does not list its id.
    static nlohmann::json Locked(int index, const std::string& id) {
        auto json = StyleTestAssets::Definition(index, id);
        json["styleUnlockData"] = {{"kind", "ClearRowsStyleUnlock"},
                                   {"unlockDescription", "Clear 2 lines"},
                                   {"targetClearRowCount", 2}};
        return json;
    }

    // Members are destroyed in reverse order: the connections first, then the list their handlers
    // write to, then the engine, and last the folder the engine reads from.
    StyleTestAssets assets;
    std::unique_ptr<engine::Engine> engine;
    std::vector<std::string> changes;
    std::vector<engine::Connection> subscriptions;
};

TEST_F(StyleManagerTest, StylesSortByIndexKeepingLoadOrderForEqualIndexes) {
    WriteThree();
    Start();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"bravo", "alpha", "charlie"}));
    // Compares the style objects themselves, so a lookup must return the listed instance and not a
    // copy.
    EXPECT_EQ(StyleManager::GetStyleFromId("charlie"), StyleManager::AvailableStyles()[2]);
    // Ids match exactly, including case, and an empty id matches nothing.
    EXPECT_EQ(StyleManager::GetStyleFromId("Charlie"), nullptr);
    EXPECT_EQ(StyleManager::GetStyleFromId(""), nullptr);
}

TEST_F(StyleManagerTest, WithoutStoredChoiceTheFirstStyleIsTakenSilently) {
    WriteThree();
    Start();
    ASSERT_TRUE(StyleManager::SelectedStyle());
    EXPECT_EQ(StyleManager::SelectedStyle()->ID(), "bravo");
    // Falling back to the first style because nothing was stored is not a change made by the
    // player, so listeners hear nothing.
    EXPECT_TRUE(changes.empty());
}

TEST_F(StyleManagerTest, StoredChoiceIsSelectedWithOneChangeEvent) {
    WriteThree();
    Start();
    // The stored id is written before the first SelectedStyle() call, since that call is what
    // turns it into a selection.
    PlayerDataManager::SetSelectedStyleId("charlie");
    EXPECT_EQ(StyleManager::SelectedStyle()->ID(), "charlie");
    // Asking again must return the settled selection; a second entry in `changes` would mean the
    // stored id was applied twice.
    EXPECT_EQ(StyleManager::SelectedStyle()->ID(), "charlie");
    EXPECT_EQ(changes, (std::vector<std::string>{"charlie"}));
}

TEST_F(StyleManagerTest, UnknownIdsFallBackToTheFirstStyleAndRaiseTheEvent) {
    WriteThree();
    Start();
    StyleManager::SelectStyle("alpha");
    StyleManager::SelectStyle("nowhere");
    StyleManager::SelectStyle(nullptr);
    // A null id counts as unknown. The event is raised for each SelectStyle call, even when the
    // result is the style already selected, hence bravo twice.
    EXPECT_EQ(changes, (std::vector<std::string>{"alpha", "bravo", "bravo"}));
    EXPECT_EQ(StyleManager::SelectedStyle()->ID(), "bravo");

    // A stored id that no longer exists also ends at the first style, announced once.
    StyleManager::ResetForTests();
    changes.clear();
    // The reset drops the earlier listener, so a new one is needed. Were both still connected, the
    // id below would be recorded twice.
    subscriptions.push_back(
        StyleManager::OnStyleChanged().Connect([this](const Style& s) { changes.push_back(s.ID()); }));
    PlayerDataManager::SetSelectedStyleId("retired");
    EXPECT_EQ(StyleManager::SelectedStyle()->ID(), "bravo");
    EXPECT_EQ(changes, (std::vector<std::string>{"bravo"}));
}

TEST_F(StyleManagerTest, NoStyleAssetsMeansNoStylesAndNoSelection) {
    // The Styles folder exists but is empty, so there is no first style to fall back on, and
    // selecting by id must do nothing and raise nothing.
    Start();
    EXPECT_TRUE(StyleManager::AvailableStyles().empty());
    EXPECT_EQ(StyleManager::SelectedStyle(), nullptr);
    StyleManager::SelectStyle("anything");
    EXPECT_EQ(StyleManager::SelectedStyle(), nullptr);
    EXPECT_TRUE(changes.empty());
}

TEST_F(StyleManagerTest, LockedStylesWaitForThePlayerRecord) {
    assets.Write("a", StyleTestAssets::Definition(0, "free"));
    assets.Write("b", Locked(1, "locked"));
    assets.Write("c", Locked(2, "earned"));
    Start();
    // The record is filled before LoadStyles(), because whether a style gets a condition is
    // decided while it is being built.
    PlayerDataManager::UnlockStyle("earned");
    StyleManager::LoadStyles();

    auto free = StyleManager::GetStyleFromId("free");
    auto locked = StyleManager::GetStyleFromId("locked");
    auto earned = StyleManager::GetStyleFromId("earned");
    EXPECT_TRUE(free->IsUnlocked());
    EXPECT_FALSE(locked->IsUnlocked());
    EXPECT_EQ(locked->UnlockDescription(), "Clear 2 lines");
    EXPECT_EQ(locked->Description(), "About locked");
    // Already in the record: no condition and no unlock text, whatever the definition says.
    EXPECT_TRUE(earned->IsUnlocked());
    EXPECT_EQ(earned->UnlockCondition(), nullptr);
    EXPECT_EQ(earned->UnlockDescription(), "");

    // A style with a condition looks at the record each time it is asked, so unlocking and
    // clearing show on the same object without a reload.
    PlayerDataManager::UnlockStyle("locked");
    EXPECT_TRUE(locked->IsUnlocked());
    StyleManager::ClearStyleProgress();
    EXPECT_FALSE(locked->IsUnlocked());
    // A style built without a condition stays unlocked until the styles are loaded again.
    EXPECT_TRUE(earned->IsUnlocked());
    StyleManager::LoadStyles();
    // The record is empty by now, so the rebuilt style gets its condition back and is locked
    // again.
    EXPECT_FALSE(StyleManager::GetStyleFromId("earned")->IsUnlocked());
}

TEST_F(StyleManagerTest, ConditionFactoryIsAskedOnlyForStylesStillLocked) {
    assets.Write("a", StyleTestAssets::Definition(0, "free"));
    assets.Write("b", Locked(1, "instant"));
    assets.Write("c", Locked(2, "unknownkind"));
    assets.Write("d", Locked(3, "earned"));
    Start();
    PlayerDataManager::UnlockStyle("earned");
    std::vector<std::string> asked, announced;
    StyleManager::SetUnlockAnnouncer([&](const std::string& name) { announced.push_back(name); });
    // Four styles but two calls: "free" has no unlock data and "earned" is already in the record.
    // Both calls return null, but the first one reports its condition as met before returning.
    StyleManager::SetUnlockConditionFactory(
        [&](const tessara::StyleUnlockData& data, std::function<void()> unlock) {
            EXPECT_EQ(data.TargetClearRowCount(), 2);
            asked.push_back(std::to_string(asked.size()));
            // The first condition is met at once; the factory knows no condition for the second.
            if (asked.size() == 1) unlock();
            return std::shared_ptr<tessara::StyleUnlockCondition>();
        });
    StyleManager::LoadStyles();
    EXPECT_EQ(asked.size(), 2u);
    // An unlock raised while the styles are still loading must reach the record and the announcer,
    // which is given the style's name and not its id.
    EXPECT_TRUE(PlayerDataManager::IsStyleUnlocked("instant"));
    EXPECT_EQ(announced, (std::vector<std::string>{"Style instant"}));
    // A null condition leaves the style usable but is not an unlock the player earned, so nothing
    // is written to the record.
    EXPECT_TRUE(StyleManager::GetStyleFromId("unknownkind")->IsUnlocked());
    EXPECT_FALSE(PlayerDataManager::IsStyleUnlocked("unknownkind"));
}

TEST_F(StyleManagerTest, ReloadCarriesTheSelectionOverToTheNewStyle) {
    WriteThree();
    Start();
    StyleManager::SelectStyle("charlie");
    auto before = StyleManager::SelectedStyle();
    StyleManager::LoadStyles();
    auto after = StyleManager::SelectedStyle();
    // Reloading builds new style objects, so a pointer fetched earlier no longer identifies the
    // current style; the selection is carried over by id, without another event.
    EXPECT_NE(before, after);
    EXPECT_EQ(after, StyleManager::GetStyleFromId("charlie"));
    EXPECT_EQ(changes, (std::vector<std::string>{"charlie"}));
}

TEST_F(StyleManagerTest, NewStyleCountLivesInTheSettings) {
    Start();
    EXPECT_EQ(StyleManager::NewStyleCount(), 0);
    StyleManager::SetNewStyleCount(3);
    // Read directly from the engine's settings, so the key is pinned: renaming it would lose the
    // count players already have stored.
    EXPECT_EQ(engine->settings().GetInt("StyleManager-newStyleCount"), 3);
    StyleManager::ResetNewStyleCounter();
    EXPECT_EQ(StyleManager::NewStyleCount(), 0);
}

TEST_F(StyleManagerTest, NewEngineLoadsItsOwnStyles) {
    WriteThree();
    Start();
    StyleManager::SelectStyle("alpha");
    ASSERT_EQ(Ids().size(), 3u);
    // StyleManager is deliberately not reset here: the change of engine alone must make it drop
    // the old styles and selection.
    engine.reset();

    StyleTestAssets other;
    other.Write("only", StyleTestAssets::Definition(0, "solo"));
    engine::EngineConfig config;
    config.inMemorySettings = true;
    config.assetsDir = other.Root();
    engine = std::make_unique<engine::Engine>(config);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"solo"}));
    EXPECT_EQ(StyleManager::SelectedStyle()->ID(), "solo");
    // The engine goes before `other` leaves scope, because its assets folder belongs to that local
    // object.
    engine.reset();
}

} // namespace
