/*
 * Checks a dictionary that keeps its keys and values in two parallel lists, using PlayerData's
 * booster-used times as the concrete type. In-memory changes are compared with both lists, the
 * lookup and the log, while stored JSON goes through FromText, which parses it and hands the
 * result to Read. Where messages are checked, the LogCapture is created before the calls that log.
 */
#include "persistence/SerializableDictionary.h"
#include "persistence/PlayerData.h"

#include "engine/platform/JsonRecord.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

namespace tessara {
namespace {

using Times = PlayerData::BoosterUsedDictionary;

Times FromText(const char* text) {
    Times times;
    auto json = engine::ParseJson(text);
    EXPECT_TRUE(json) << text;
    // Text that does not parse fails the test but still returns an empty dictionary, so the
    // caller's own checks run too.
    if (json) times.Read(engine::JsonReader(*json));
    return times;
}

TEST(SerializableDictionaryTest, AddSetAndRemoveKeepTheListsPaired) {
    engine::LogCapture log;
    Times times;
    times.Add(BoosterType::Drill, "a");
    times.Add(BoosterType::Detonator, "b");
    times.Add(BoosterType::Undo, "a");
    times.Add(BoosterType::Drill, "z"); // duplicate: the old value stays
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Dictionary already has key : Drill"));
    EXPECT_EQ(times[BoosterType::Drill], "a");

    times.Set(BoosterType::Detonator, "c");
    // Two keys share the value "a": removing the later one must not take the first one's value.
    times.Remove(BoosterType::Undo);
    EXPECT_EQ(times.Keys(), (std::vector{BoosterType::Drill, BoosterType::Detonator}));
    EXPECT_EQ(times.Values(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(times.Dictionary().size(), 2u);

    times.Remove(BoosterType::Undo);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Dictionary doesn't have key : Undo"));
    times.Set(BoosterType::Undo, "d"); // absent: behaves as Add
    EXPECT_EQ(times.Keys().back(), BoosterType::Undo);
    EXPECT_THROW((void)times[static_cast<BoosterType>(7)], std::out_of_range);
}

TEST(SerializableDictionaryTest, StoredFormRoundTripsInInsertionOrder) {
    Times times;
    times.Add(BoosterType::Undo, "2026-01-01 10:00:00");
    times.Add(BoosterType::Drill, "2026-01-01 11:00:00");
    engine::JsonWriter writer;
    times.Write(writer);
    // Keys are stored as enum numbers in the order of adding, Undo (2) before Drill (0), not
    // sorted.
    EXPECT_EQ(writer.Dump(), R"({"keys":[2,0],"values":["2026-01-01 10:00:00","2026-01-01 11:00:00"]})");
    Times back = FromText(writer.Dump().c_str());
    EXPECT_EQ(back, times);
    EXPECT_EQ(back[BoosterType::Drill], "2026-01-01 11:00:00");
}

TEST(SerializableDictionaryTest, BadStoredPairsAreDroppedWithoutShiftingTheOthers) {
    engine::LogCapture log;
    // A wrong key type, a wrong value type, a repeated key and an unpaired tail.
    Times times = FromText(R"({"keys":["x",1,2,0,1,2],"values":["a","b",5,"d","e"]})");
    // Pair by pair: "x" goes with its "a", 1 takes "b", 2 goes with the number 5, 0 takes "d", the
    // second 1 goes with "e", and the last 2 has no value.
    EXPECT_EQ(times.Keys(), (std::vector{BoosterType::Detonator, BoosterType::Drill}));
    EXPECT_EQ(times.Values(), (std::vector<std::string>{"b", "d"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "twice"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "differ in length"));

    // Missing lists, a list of the wrong type and a root that is no object all read as empty.
    for (const char* text : {R"({})", R"({"keys":1,"values":[]})", R"([])"})
        EXPECT_EQ(FromText(text).Count(), 0u) << text;
}

TEST(SerializableDictionaryTest, ManyRepeatedStoredKeysAreDroppedInOnePassWithOneWarning) {
    std::string keys, values;
    for (int i = 0; i < 20000; ++i) {
        // The keys run 2, 0, 2, 2, 0, 2 and so on: the first two pairs are kept, and the other
        // 19998 are repeats, beginning with Undo at index 2.
        keys += (i ? "," : "") + std::to_string(i % 3 == 1 ? 0 : 2);
        values += (i ? ",\"t" : "\"t") + std::to_string(i) + "\"";
    }
    engine::LogCapture log;
    Times times = FromText(("{\"keys\":[" + keys + "],\"values\":[" + values + "]}").c_str());
    EXPECT_EQ(times.Keys(), (std::vector{BoosterType::Undo, BoosterType::Drill}));
    EXPECT_EQ(times.Values(), (std::vector<std::string>{"t0", "t1"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "repeat keys 19998 times (the first: Undo)"));
}

} // namespace
} // namespace tessara
