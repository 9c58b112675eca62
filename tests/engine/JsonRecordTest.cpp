/*
 * Checks how records travel to JSON text and back through their Write and Read methods. Stack
 * nests inside Record, both directly and in a list, so the same rules are tested at depth. Reading
 * is forgiving about members, which keep their value when missing or of the wrong type, but strict
 * about the text: malformed input fails as a whole and changes nothing.
 */
#include "engine/platform/JsonRecord.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Written as its number, so these values are part of the stored text.
enum class Kind { Plain = 0, Bomb = 1, Stone = 2 };

struct Stack {
    int height = 1;
    Kind top = Kind::Plain;
    void Write(JsonWriter& w) const { w.Put("height", height).Put("top", top); }
    // Get leaves its target alone when the member is missing or doesn't fit, so whatever the field
    // held before serves as its default.
    void Read(const JsonReader& r) {
        r.Get("height", height);
        r.Get("top", top);
    }
};

// One field for each kind of value under test. Many defaults differ from zero or empty, so a field
// that gets wiped instead of kept shows up.
struct Record {
    int score = 7;
    float speed = 1.5f;
    bool done = false;
    std::string owner = "nobody";
    Kind kind = Kind::Bomb;
    std::vector<int> history{1, 2};
    std::vector<std::string> names;
    Color tint{0.5f, 0.25f, 1, 1};
    Stack stack;
    std::vector<Stack> stacks;

    void Write(JsonWriter& w) const {
        w.Put("score", score).Put("speed", speed).Put("done", done).Put("owner", owner).Put("kind", kind);
        w.Put("history", history)
            .Put("names", names)
            .Put("tint", tint)
            .Put("stack", stack)
            .Put("stacks", stacks);
    }
    void Read(const JsonReader& r) {
        r.Get("score", score);
        r.Get("speed", speed);
        r.Get("done", done);
        r.Get("owner", owner);
        r.Get("kind", kind);
        r.Get("history", history);
        r.Get("names", names);
        r.Get("tint", tint);
        r.Get("stack", stack);
        r.Get("stacks", stacks);
    }
};

TEST(JsonRecord, WritesEveryMemberInFieldOrderCompactOrIndented) {
    Record rec;
    rec.stacks = {{3, Kind::Stone}};
    EXPECT_EQ(ToJsonText(rec), R"({"score":7,"speed":1.5,"done":false,"owner":"nobody","kind":1,)"
                               R"("history":[1,2],"names":[],"tint":{"r":0.5,"g":0.25,"b":1.0,"a":1.0},)"
                               R"("stack":{"height":1,"top":0},"stacks":[{"height":3,"top":2}]})");
    const std::string indented = ToJsonText(rec, 2);
    EXPECT_NE(indented.find("{\n  \"score\": 7,\n  \"speed\": 1.5,"), std::string::npos) << indented;

    // Floats are written in their shortest exact form and read back to the same float.
    Record back;
    // As a double this float is 0.10000000149..., so writing it by way of double would give the
    // longer text and fail the search.
    rec.speed = 0.1f;
    EXPECT_NE(ToJsonText(rec).find(R"("speed":0.1,)"), std::string::npos);
    ASSERT_TRUE(FromJsonText(ToJsonText(rec), back));
    EXPECT_EQ(back.speed, 0.1f);
    EXPECT_EQ(ToJsonText(back), ToJsonText(rec));
}

TEST(JsonRecord, MissingUnknownAndWrongTypedMembersKeepDefaults) {
    Record rec;
    ASSERT_TRUE(FromJsonText(R"({"score":12,"extra":{"deep":[1,2]},"stack":{"height":4}})", rec));
    EXPECT_EQ(rec.score, 12);
    EXPECT_EQ(rec.stack.height, 4);
    EXPECT_EQ(rec.stack.top, Kind::Plain); // missing inside a nested record too
    EXPECT_EQ(rec.owner, "nobody");
    EXPECT_EQ(rec.history, (std::vector<int>{1, 2}));

    // Each wrong-typed member keeps its default; the other members are still read.
    const Record defaults;
    // The reset happens inside the argument, which then refers to the fresh record. Nothing is
    // converted: "12" is no int, 1 is no bool and 1.5 is no enum value.
    ASSERT_TRUE(FromJsonText(R"({"score":"12","speed":"fast","done":1,"owner":5,"kind":1.5,)"
                             R"("history":[3,"x"],"names":"a","tint":"red","stack":[1],"stacks":{}})",
                             rec = Record{}));
    EXPECT_EQ(ToJsonText(rec), ToJsonText(defaults));

    // Numbers that do not fit the field's type are wrong-typed as well; integral floats are integers.
    ASSERT_TRUE(FromJsonText(R"({"score":3000000000,"speed":1e300,"kind":2.0})", rec = Record{}));
    // 3000000000 is above the int limit of 2147483647 and 1e300 is above the float limit of about
    // 3.4e38, so both keep their defaults, while 2.0 counts as 2.
    EXPECT_EQ(rec.score, 7);
    EXPECT_EQ(rec.speed, 1.5f);
    EXPECT_EQ(rec.kind, Kind::Stone);
    ASSERT_TRUE(FromJsonText(R"({"score":-42.0,"tint":{"g":0}})", rec = Record{}));
    EXPECT_EQ(rec.score, -42);
    // Only g was given, so r, b and a keep 0.5, 1 and 1.
    EXPECT_EQ(rec.tint, Color(0.5f, 0, 1, 1));
}

TEST(JsonRecord, MalformedTextIsAnErrorAndLeavesTheRecordUntouched) {
    // Without a depth limit, a parser that recurses per bracket could run out of stack on this.
    const std::string deep(100000, '[');
    // The list also holds "[1]" and "42", which are valid JSON but not objects and so can't fill a
    // record.
    for (const std::string& text :
         {std::string(""), std::string("{"), std::string(R"({"score":})"), std::string(R"({"score":1,})"),
          std::string("nul"), std::string("[1,2"), std::string("{\"a\":\"\xff\"}"), std::string("[1]"),
          std::string("42"), deep}) {
        // Cut to 20 characters so that a failure doesn't print the 100000 brackets.
        SCOPED_TRACE(text.substr(0, 20));
        Record rec;
        rec.score = 99;
        std::string error;
        EXPECT_FALSE(FromJsonText(text, rec, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(rec.score, 99);
    }
    std::string error;
    EXPECT_EQ(ParseJson(deep, &error), std::nullopt);
    EXPECT_NE(error.find("nested"), std::string::npos);
    // 200 levels must still parse, so the limit lies somewhere between that and 100000.
    EXPECT_TRUE(ParseJson(std::string(200, '[') + std::string(200, ']')).has_value());
}

TEST(JsonRecord, DumpNeverThrowsOnInvalidUtf8) {
    JsonWriter w;
    // The byte 0xff never occurs in valid UTF-8. Put accepts it, and Dump must still produce some
    // text.
    w.Put("name", std::string("bad \xff byte"));
    EXPECT_NO_THROW(EXPECT_FALSE(w.Dump().empty()));
}

} // namespace
