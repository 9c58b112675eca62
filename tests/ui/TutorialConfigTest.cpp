// The authored tutorial file: what it gets wrong is left out with one error naming the entry, and the
// rest is kept; the shipped file reads without an error and uses every step kind a player meets.

#include "ui/tutorial/TutorialConfig.h"

#include "engine/platform/JsonRecord.h"
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

#include <set>

namespace tessara {
namespace {

// Feeds small JSON texts to TutorialConfig::FromJson and checks both results, the config that is
// kept and the list of errors it fills. Parse records a failure for malformed text and returns a
// default Json, so that an empty optional is not dereferenced. The last test reads the real file
// from the source assets through TutorialConfig::Load, so a mistake made while editing that file
// fails here.
engine::Json Parse(const std::string& text) {
    std::optional<engine::Json> json = engine::ParseJson(text);
    EXPECT_TRUE(json) << text;
    return json ? *json : engine::Json();
}

TEST(TutorialConfigTest, EachBadEntryIsLeftOutWithOneErrorAndTheRestIsKept) {
    // Placed before the bad step in each case, so the error must name steps[1] and the one step
    // left must be this UndoUse.
    const std::string good = R"({"kind": "UndoUse", "title": "t", "description": "d"})";
    struct Case {
        const char* what;
        std::string step;
        const char* error;
    } cases[] = {
        {"unknown kind", R"({"kind": "Dance", "title": "t", "description": "d"})", "\"kind\" must be"},
        {"no texts", R"({"kind": "UndoUse"})", "localization ids"},
        {"target off the board",
         R"({"kind": "DrillPlace", "title": "t", "description": "d", "placeCoords": [6, 0]})", "placeCoords"},
        {"rotation out of range",
         R"({"kind": "Swipe", "title": "t", "description": "d", "targetRotation": 5})", "targetRotation"},
        {"negative delay", R"({"kind": "UndoUse", "title": "t", "description": "d", "delay": -1})", "delay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new list for each case, so that the count of one belongs to this case alone.
        std::vector<std::string> errors;
        const TutorialConfig config = TutorialConfig::FromJson(
            Parse(R"({"boardSize": 6, "steps": [)" + good + "," + c.step + "]}"), errors);
        // Stops the test when the list is empty, since the next checks read errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("config/tutorial.json: steps[1]"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        ASSERT_EQ(config.steps.size(), 1u);
        EXPECT_EQ(config.steps[0].kind, TutorialConfig::StepKind::UndoUse);
    }

    std::vector<std::string> errors;
    const TutorialConfig board = TutorialConfig::FromJson(
        Parse(
            R"({"boardSize": 4, "heights": [[1, 2], [0, 30]], "specialTiles": [{"type": "Bomb", "coord": [1, 0]},
              {"type": "Fire", "coord": [0, 0]}]})"),
        errors);
    EXPECT_EQ(errors.size(), 2u) << "a height of 30 and an unknown block type";
    // The outer array holds the rows and Get takes the column first: Get(1, 0) is the second
    // number of the first row, 2.
    EXPECT_EQ(board.heights.Get(1, 0), 2);
    // The rejected 30 stood at column 1 of row 1; that cell reads 0 while its neighbours keep
    // their values.
    EXPECT_EQ(board.heights.Get(1, 1), 0);
    // Fire is dropped and the Bomb at (1, 0) stays, so one bad tile does not cost the others.
    ASSERT_EQ(board.specialTiles.size(), 1u);
    EXPECT_EQ(board.specialTiles[0].coord, (GridCoord{1, 0}));
}

TEST(TutorialConfigTest, TheShippedTutorialReadsCleanAndCoversEveryStepKind) {
    engine::Resources resources(TESSARA_SOURCE_ASSETS);
    std::vector<std::string> errors;
    const TutorialConfig config = TutorialConfig::Load(resources, errors);
    // The message is evaluated only when the expectation fails, and then there is a first error to
    // print.
    EXPECT_TRUE(errors.empty()) << errors.front();
    std::set<TutorialConfig::StepKind> kinds;
    for (const TutorialConfig::Step& step : config.steps)
        kinds.insert(step.kind);
    using Kind = TutorialConfig::StepKind;
    // The kinds are listed by hand, so a new step kind has to be added here to be covered.
    for (Kind kind :
         {Kind::ShapePlace, Kind::DrillPlace, Kind::DetonatorPlace, Kind::UndoUse, Kind::Swipe, Kind::Screen})
        EXPECT_TRUE(kinds.count(kind)) << static_cast<int>(kind);
    EXPECT_EQ(config.steps.back().kind, Kind::Screen) << "the tutorial ends on its end screen";
}

} // namespace
} // namespace tessara
