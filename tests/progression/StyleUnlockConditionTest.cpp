/*
 * Checks the conditions that unlock styles. A condition may fire as soon as it starts, from what
 * the game queries and the player record already say, or later, when a message arrives through
 * EventAggregator. The table test drives conditions directly and counts their callbacks; the last
 * tests go through StyleManager, so that unlocking, announcing and counting are covered together.
 * Queries, player record and style manager are static state, which the fixture sets up and clears
 * around each test.
 */
#include "progression/StyleUnlockCondition.h"

#include "infra/EventAggregator.h"
#include "infra/Messages.h"
#include "persistence/PlayerDataManager.h"
#include "progression/StyleManager.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"

#include "progression/StyleTestAssets.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessara {
namespace {

using Events::EventAggregator;

// What the running game answers while a case runs.
struct Game {
    bool tutorial = false;
    bool usedBooster = false;
    bool linked = false;
    bool bought = false;
    // Not answered by a query: the test writes it into the player record before starting the
    // condition.
    int highScore = 0;
};

struct UnlockConditionTest : ::testing::Test {
    // Builds the engine over a folder that is still empty. Tests may add styles afterwards, as
    // long as they call LoadStyles() once the files are written.
    void SetUp() override {
        PlayerDataManager::ResetForTests();
        StyleManager::ResetForTests();
        engine::EngineConfig config;
        config.inMemorySettings = true;
        config.assetsDir = assets.Root();
        engine = std::make_unique<engine::Engine>(config);
        StyleUnlockCondition::GameQueries queries;
        // The queries read `game` when they are called, so a case changes the answers by assigning
        // `game`, without installing them again.
        queries.isTutorial = [this] { return game.tutorial; };
        queries.usedBooster = [this] { return game.usedBooster; };
        queries.facebookLinked = [this] { return game.linked; };
        queries.unlimitedPlayBought = [this] { return game.bought; };
        // Every test board has side 8 (the message's board pointer is not looked at).
        queries.boardSide = [](const Board*) { return 8; };
        StyleUnlockCondition::SetGameQueries(std::move(queries));
    }
    void TearDown() override {
        // The installed queries point into this fixture, so they have to go before it does.
        StyleUnlockCondition::SetGameQueries({});
        StyleManager::ResetForTests();
        PlayerDataManager::ResetForTests();
    }

    // Sets only the kind, for tests where the targets do not matter.
    static StyleUnlockData Data(const std::string& kind) {
        StyleUnlockData data;
        data.kind = kind;
        return data;
    }

    testing::StyleTestAssets assets;
    std::unique_ptr<engine::Engine> engine;
    Game game;
};

// Counts tiles, not lines: on the side-8 test board 8 tiles are one line and 16 are two. `streak`
// is independent of the tile count.
Events::LineClearedMessage Lines(int lineTiles, int streak) {
    Events::LineClearedMessage message;
    message.lineTilesAmount = lineTiles;
    message.tilesAmount = lineTiles;
    message.streak = streak;
    return message;
}

struct UnlockCase {
    const char* name;
    StyleUnlockData data;
    Game game;
    // True when the callback must run inside StartCondition itself, before a message is published.
    bool firesAtInit;
    // Published one after the other; the condition must have fired exactly after the last one when
    // `firesAfterMessages`, and not before it.
    std::vector<std::function<void()>> messages;
    bool firesAfterMessages;
};

// Puts the one target into all three target fields, so a case states a single number and the
// condition picks the field for its kind.
StyleUnlockData Kind(const std::string& kind, int target = 0, bool canUseItems = true) {
    StyleUnlockData data;
    data.kind = kind;
    data.targetClearRowCount = target;
    data.targetScore = target;
    data.targetFriendCount = target;
    data.canUseItems = canUseItems;
    return data;
}

template <class T>
std::function<void()> Send(T message) {
    // The message is captured by value, so the returned function can publish it again; the replay
    // at the end of each case relies on that.
    return [message] { EventAggregator::Publish(message); };
}

TEST_F(UnlockConditionTest, EachKindFiresOnItsConditionAndOnlyThen) {
    const Game play{};
    const Game tutorial{.tutorial = true};
    // Several rows approach the limit from below to show that reaching it is enough: 999 points
    // leave a 1000-point style locked and 1000 unlock it; 15 line tiles miss 2 * 8 = 16 and 16
    // meet it.
    const UnlockCase cases[] = {
        // The high score already held counts while the styles load, but only when boosters are allowed.
        {"score reached at load",
         Kind("ScoreReachedStyleUnlock", 1000),
         {.highScore = 1000},
         true,
         {},
         false},
        {"score without items ignores the high score",
         Kind("ScoreReachedStyleUnlock", 1000, false),
         {.highScore = 1000},
         false,
         {Send(Events::ScoreChangedMessage{999}), Send(Events::ScoreChangedMessage{1000})},
         true},
        {"score without items, booster used",
         Kind("ScoreReachedStyleUnlock", 1000, false),
         {.usedBooster = true},
         false,
         {Send(Events::ScoreChangedMessage{5000})},
         false},
        {"score with items, booster used",
         Kind("ScoreReachedStyleUnlock", 1000),
         {.usedBooster = true},
         false,
         {Send(Events::ScoreChangedMessage{1000})},
         true},
        // Two full lines of a side-8 board are 16 line tiles.
        {"two lines on side 8",
         Kind("ClearRowsStyleUnlock", 2),
         play,
         false,
         {Send(Lines(15, 1)), Send(Lines(16, 2))},
         true},
        {"streak",
         Kind("ClearRowsConsecutivelyStyleUnlock", 3),
         play,
         false,
         {Send(Lines(8, 1)), Send(Lines(8, 2)), Send(Lines(8, 3))},
         true},
        // The tutorial's lines and scores count for nothing.
        {"tutorial lines", Kind("ClearRowsStyleUnlock", 1), tutorial, false, {Send(Lines(64, 1))}, false},
        {"tutorial streak",
         Kind("ClearRowsConsecutivelyStyleUnlock", 1),
         tutorial,
         false,
         {Send(Lines(8, 9))},
         false},
        {"tutorial score",
         Kind("ScoreReachedStyleUnlock", 10),
         tutorial,
         false,
         {Send(Events::ScoreChangedMessage{100})},
         false},
        // ...but the tutorial does not hold back the other kinds, nor the checks at load.
        {"tutorial, high score at load",
         Kind("ScoreReachedStyleUnlock", 10),
         {.tutorial = true, .highScore = 10},
         true,
         {},
         false},
        {"invite",
         Kind("InviteFriendsStyleUnlock", 5),
         tutorial,
         false,
         {Send(Events::FriendCountMessage{4}), Send(Events::FriendCountMessage{5})},
         true},
        {"social link already made",
         Kind("FacebookConnectStyleUnlock"),
         {.tutorial = true, .linked = true},
         true,
         {},
         false},
        {"social link made later",
         Kind("FacebookConnectStyleUnlock"),
         tutorial,
         false,
         {Send(Events::FacebookConnectMessage{})},
         true},
        {"unlimited play already bought",
         Kind("UnlimitedPlayStyleUnlock"),
         {.bought = true},
         true,
         {},
         false},
        {"unlimited play bought later",
         Kind("UnlimitedPlayStyleUnlock"),
         tutorial,
         false,
         {Send(Events::UnlimitedGameplayPurchasedMessage{})},
         true},
    };
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the answers and the high score are set before StartCondition, which may look at
        // them at once. Setting them for each row also stops one row's score from unlocking the
        // next.
        game = c.game;
        PlayerDataManager::OverrideHighscore(c.game.highScore, false);
        int fired = 0;
        // Held until the row ends, so silence during the replay means the condition stopped
        // listening and not that it was destroyed.
        std::shared_ptr<StyleUnlockCondition> condition =
            StyleUnlockCondition::StartCondition(c.data, [&] { ++fired; });
        ASSERT_TRUE(condition);
        EXPECT_EQ(fired, c.firesAtInit ? 1 : 0);
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            c.messages[i]();
            // The last message is left out here because it is the one allowed to fire; the check
            // after the loop covers it.
            if (i + 1 < c.messages.size()) {
                EXPECT_EQ(fired, c.firesAtInit ? 1 : 0) << "message " << i;
            }
        }
        // The || binds tighter than the ?:, so this is 1 if either flag is set. It is never 2,
        // because a condition fires at most once.
        const int expected = c.firesAtInit || c.firesAfterMessages ? 1 : 0;
        EXPECT_EQ(fired, expected);
        // Once fired, a condition stops listening: the same messages again change nothing.
        for (const auto& message : c.messages)
            message();
        // For rows that never fire, the replay shows that repeating the messages does not wear the
        // condition down.
        EXPECT_EQ(fired, expected);
    }
}

TEST_F(UnlockConditionTest, WithoutAKnownBoardSizeNoLineCountIsMet) {
    // With no board side to ask for, the number of tiles in a line is unknown. Taking it as 0
    // would make the target 1 * 0 = 0 and let a clear of 64 tiles unlock the style.
    StyleUnlockCondition::SetGameQueries({});
    int fired = 0;
    auto condition = StyleUnlockCondition::StartCondition(Kind("ClearRowsStyleUnlock", 1), [&] { ++fired; });
    EventAggregator::Publish(Lines(64, 8));
    EXPECT_EQ(fired, 0);
}

TEST_F(UnlockConditionTest, AnUnknownKindIsReportedAndItsStyleIsFree) {
    engine::LogCapture log;
    // The unknown kind is tried twice: here directly, for the null result and the log line, then
    // through StyleManager, where that null must leave the style unlocked.
    EXPECT_EQ(StyleUnlockCondition::GetCondition(Data("GoldenTicketStyleUnlock"), [] {}), nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Type of Unlock Data GoldenTicketStyleUnlock not found!"));

    auto json = testing::StyleTestAssets::Definition(0, "odd");
    json["styleUnlockData"] = {{"kind", "GoldenTicketStyleUnlock"}, {"unlockDescription", "?"}};
    assets.Write("odd", json);
    StyleManager::LoadStyles();
    EXPECT_TRUE(StyleManager::GetStyleFromId("odd")->IsUnlocked());
}

// The shipped styles through the real loading path: the score style is unlocked while the styles
// load, announced, and counted as new; a dropped style stops listening.
TEST_F(UnlockConditionTest, LoadingUnlocksWhatTheRecordAlreadyEarned) {
    auto scored = testing::StyleTestAssets::Definition(1, "scored");
    scored["styleName"] = "Scored";
    // No canUseItems is given, and the style must still unlock from the stored high score. That
    // works only if the field defaults to true, since conditions without items ignore that score.
    scored["styleUnlockData"] = {{"kind", "ScoreReachedStyleUnlock"}, {"targetScore", 1000}};
    auto lines = testing::StyleTestAssets::Definition(2, "lines");
    lines["styleUnlockData"] = {{"kind", "ClearRowsStyleUnlock"}, {"targetClearRowCount", 2}};
    assets.Write("a", testing::StyleTestAssets::Definition(0, "free"));
    assets.Write("b", scored);
    assets.Write("c", lines);
    PlayerDataManager::OverrideHighscore(1000, false);
    std::vector<std::string> announced;
    // Installed before LoadStyles(), because the score style is unlocked and announced during that
    // call.
    StyleManager::SetUnlockAnnouncer([&](const std::string& name) { announced.push_back(name); });

    StyleManager::LoadStyles();
    EXPECT_TRUE(StyleManager::GetStyleFromId("scored")->IsUnlocked());
    EXPECT_FALSE(StyleManager::GetStyleFromId("lines")->IsUnlocked());
    EXPECT_EQ(announced, std::vector<std::string>{"Scored"});
    EXPECT_EQ(StyleManager::NewStyleCount(), 1);

    // Two lines of 8 tiles meet the target of 2, so the count of new styles goes from 1 to 2.
    EventAggregator::Publish(Lines(16, 1));
    EXPECT_TRUE(StyleManager::GetStyleFromId("lines")->IsUnlocked());
    EXPECT_EQ(StyleManager::NewStyleCount(), 2);

    // After a reload only the new styles listen: the next unlock is announced once.
    PlayerDataManager::ClearUnlockedStyles();
    // The high score still stands, so this load unlocks and announces "Scored" again. The list is
    // cleared after the load, not before it, to leave only what the next message causes.
    StyleManager::LoadStyles();
    announced.clear();
    EventAggregator::Publish(Lines(16, 1));
    // A line style from the first load that was still listening would add the name a second time.
    EXPECT_EQ(announced, std::vector<std::string>{"Style lines"});
    // The announcer refers to the local list, and this fixture's TearDown does not remove it.
    StyleManager::SetUnlockAnnouncer(nullptr);
}

} // namespace
} // namespace tessara
