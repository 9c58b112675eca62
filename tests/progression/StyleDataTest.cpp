/*
 * Checks how a style definition becomes a StyleData, first from single JSON values through
 * FromJson, then from an assets folder through the engine's LoadAll. The hand-made cases start
 * from the usable definition in StyleTestAssets and change only what they test, so a failure
 * points at the changed field. The last test loads the shipped styles and measures their colours
 * with ColourDistance, which works on plain colours and needs no engine.
 */
#include "progression/StyleData.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"

#include "progression/StyleTestAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

using tessara::StyleData;
using tessara::testing::StyleTestAssets;

namespace {

TEST(StyleData, ReadsEveryFieldInBothColourForms) {
    nlohmann::json json = StyleTestAssets::Definition(3, "dusk");
    // One colour in each accepted form. The eight-digit hex carries alpha in its last pair, 0x80 =
    // 128, so alpha reads as 128/255. The object form leaves alpha out and must come back opaque;
    // its whole-number 1 is accepted beside the fractions.
    json["colorsByLayer"] = {"#FF000080", {{"r", 0.25}, {"g", 0.5}, {"b", 1}}};
    json["styleIcon"] = "images/dusk.png";
    json["styleUnlockData"] = {{"kind", "ScoreReachedStyleUnlock"},
                               {"unlockDescription", "Score 1,000"},
                               {"targetScore", 1000},
                               {"canUseItems", false}};
    std::string error;
    // The definition is built as nlohmann::json and goes through text to become the engine::Json
    // that FromJson takes.
    auto data = StyleData::FromJson(engine::Json::parse(json.dump()), &error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->Index(), 3);
    EXPECT_EQ(data->ID(), "dusk");
    EXPECT_EQ(data->StyleName(), "Style dusk");
    EXPECT_EQ(data->Description(), "About dusk");
    EXPECT_EQ(data->StyleIcon(), "images/dusk.png");
    // The definition sets no background image, so this shows the field is optional and reads as
    // empty text instead of failing the style.
    EXPECT_EQ(data->StyleBackground(), "");
    const std::vector<engine::Color> layers = data->ColorsByLayer();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0], engine::Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(layers[1], engine::Color(0.25f, 0.5f, 1, 1));
    ASSERT_EQ(data->BackgroundColors().size(), 2u);
    EXPECT_EQ(data->BackgroundColors()[1].bottomColor, engine::Color(0, 0, 0, 1));
    // The hex pair 20 is 32, so red is 32/255, about 0.125; the tolerance absorbs float rounding.
    EXPECT_NEAR(data->BoardTileColor1().r, 0x20 / 255.0f, 1e-6);
    ASSERT_TRUE(data->StyleUnlockData());
    EXPECT_EQ(data->StyleUnlockData()->Kind(), "ScoreReachedStyleUnlock");
    EXPECT_EQ(data->StyleUnlockData()->TargetScore(), 1000);
    EXPECT_FALSE(data->StyleUnlockData()->CanUseItems());

    // Missing unlock data gives a null pointer, not an object with defaults, so callers can tell a
    // free style from a locked one.
    json.erase("styleUnlockData");
    EXPECT_EQ(StyleData::FromJson(engine::Json::parse(json.dump()))->StyleUnlockData(), nullptr);
}

TEST(StyleData, RejectsUnusableDefinitionsWithTheReason) {
    // Each case breaks one thing in a usable definition. `reason` is a fragment the error text
    // must contain, and `fault` only labels a failure.
    struct Case {
        const char* fault;
        std::function<void(nlohmann::json&)> spoil;
        const char* reason;
    };
    // The definition holds two layer colours and two gradients. Spoiling colour 1 must therefore
    // be reported with its index, and erasing one gradient leaves one, below the minimum of two.
    const std::vector<Case> cases = {
        {"no id", [](auto& j) { j.erase("id"); }, "\"id\""},
        {"index as text", [](auto& j) { j["index"] = "1"; }, "\"index\""},
        {"bad hex", [](auto& j) { j["colorsByLayer"][1] = "#12345"; }, "\"colorsByLayer\"[1]"},
        {"object colour without g",
         [](auto& j) {
             // Green has no default, unlike alpha, which the object form may leave out.
             j["boardTileColor2"] = {{"r", 1}, {"b", 1}};
         },
         "\"boardTileColor2\""},
        {"no layer colours", [](auto& j) { j["colorsByLayer"] = nlohmann::json::array(); },
         "\"colorsByLayer\""},
        {"one gradient", [](auto& j) { j["backgroundColors"].erase(1); }, "at least two gradients"},
        {"gradient stop missing", [](auto& j) { j["backgroundColors"][0].erase("middleColor"); },
         "\"middleColor\""},
        {"no board colour", [](auto& j) { j.erase("boardTileColor1"); }, "\"boardTileColor1\""},
        {"unlock data without kind",
         [](auto& j) {
             j["styleUnlockData"] = {{"targetScore", 5}};
         },
         "\"kind\""},
    };
    for (const auto& c : cases) {
        // Each case gets a new definition, so an earlier fault cannot cause a later case's error.
        nlohmann::json json = StyleTestAssets::Definition(0, "x");
        c.spoil(json);
        std::string error;
        EXPECT_EQ(StyleData::FromJson(engine::Json::parse(json.dump()), &error), nullptr) << c.fault;
        // Looking for a fragment leaves the wording free to change as long as the field at fault
        // is still named.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.fault << ": " << error;
    }
    // A root that is not an object is refused too, and here without an error string, which callers
    // may omit.
    EXPECT_EQ(StyleData::FromJson(engine::Json::array()), nullptr);
}

TEST(StyleData, UnusableAssetIsSkippedAndNamedInTheLog) {
    StyleTestAssets assets;
    assets.Write("Good", StyleTestAssets::Definition(0, "good"));
    // This text is well-formed JSON with an index and an id but no name or colours, so it fails on
    // its content and not in the parser.
    assets.WriteText("Broken", R"({"index": 1, "id": "broken"})");
    engine::EngineConfig config;
    config.inMemorySettings = true;
    config.assetsDir = assets.Root();
    engine::Engine e(config);
    engine::LogCapture log;
    auto loaded = e.resources().LoadAll<StyleData>("Styles");
    // The unusable file leaves no null entry behind; the list simply holds one style fewer.
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->ID(), "good");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Style asset \"Styles/Broken\" is not usable"));
}

// CIE 1976 colour difference in L*a*b*: about 2 is just noticeable, above 20 reads as another colour.
double ColourDistance(engine::Color a, engine::Color b) {
    // Converts sRGB to linear light, then to XYZ relative to the D65 white point, then to L*a*b*.
    // White's Y is already 1, so only x and z are divided. Alpha plays no part.
    auto lab = [](engine::Color c) {
        auto linear = [](float v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        double r = linear(c.r), g = linear(c.g), bl = linear(c.b);
        double x = (0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047;
        double y = 0.2126 * r + 0.7152 * g + 0.0722 * bl;
        double z = (0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883;
        // The cube root is too steep near zero, so very dark values use a straight line. For
        // black, f(0) = 16/116 and L* = 116 * 16/116 - 16 = 0.
        auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
        return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    auto p = lab(a), q = lab(b);
    // Plain straight-line distance: black (L* 0) against white (L* 100) gives about 100, which
    // puts the limits used below into scale.
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}

TEST(StyleData, ShippedStylesAreCompleteAndReadable) {
    engine::EngineConfig config;
    config.inMemorySettings = true;
    config.assetsDir = TESSARA_SOURCE_ASSETS;
    engine::Engine e(config);
    engine::LogCapture log;
    auto styles = e.resources().LoadAll<StyleData>("Styles");
    // An unusable asset is skipped and only logged, so the list alone would not show that a
    // shipped style had been dropped.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    ASSERT_GE(styles.size(), 5u);

    std::set<std::string> ids;
    std::set<int> indexes;
    int withUnlockData = 0;
    for (const auto& style : styles) {
        SCOPED_TRACE(style->ID());
        // insert() reports false in `second` when the value was already there, which is how a
        // duplicate shows up.
        EXPECT_TRUE(ids.insert(style->ID()).second) << "duplicate id";
        EXPECT_TRUE(indexes.insert(style->Index()).second) << "duplicate index";
        EXPECT_FALSE(style->StyleName().empty());
        EXPECT_FALSE(style->Description().empty());
        if (style->Index() == 0) {
            EXPECT_EQ(style->StyleUnlockData(), nullptr) << "the first style is free";
        }
        if (const auto* unlock = style->StyleUnlockData()) {
            ++withUnlockData;
            EXPECT_FALSE(unlock->UnlockDescription().empty());
        }

        const auto layers = style->ColorsByLayer();
        ASSERT_GE(layers.size(), 8u);
        EXPECT_GE(style->BackgroundColors().size(), 2u);
        const engine::Color board1 = style->BoardTileColor1(), board2 = style->BoardTileColor2();
        // A subtle checkerboard: visible, but far quieter than any block.
        EXPECT_GT(ColourDistance(board1, board2), 2);
        EXPECT_LT(ColourDistance(board1, board2), 15);
        for (std::size_t i = 0; i < layers.size(); ++i) {
            // The smaller distance counts, because a block can lie on either board colour: one at
            // 60 and 20 from the two squares fails.
            EXPECT_GT(std::min(ColourDistance(layers[i], board1), ColourDistance(layers[i], board2)), 25)
                << "layer " << i << " is too close to the board";
            // The last layer has no successor in this loop; its wrap back to the first colour is
            // not measured here.
            if (i + 1 < layers.size()) {
                EXPECT_GT(ColourDistance(layers[i], layers[i + 1]), 35)
                    << "layers " << i << " and " << i + 1 << " are too alike to read a stack's height";
            }
        }
    }
    // Without a style at index 0 the rule that the first style is free would pass unchecked; the
    // next line does the same for unlock descriptions.
    EXPECT_TRUE(indexes.count(0));
    EXPECT_GE(withUnlockData, 1);
}

} // namespace
