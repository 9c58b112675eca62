// The shipped styles read for every player: neighbouring layers and blocks against the board keep a
// contrast ratio of at least 3:1 in every style, and the colour-blind-safe style's layers stay apart
// when seen with each of the three common colour-vision deficiencies.

#include "progression/ColorMetrics.h"
#include "progression/ColorVisionSimulation.h"
#include "progression/StyleData.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tessara {
namespace {

std::vector<std::shared_ptr<StyleData>> ShippedStyles() {
    engine::EngineConfig config;
    config.inMemorySettings = true;
    config.assetsDir = TESSARA_SOURCE_ASSETS;
    engine::Engine e(config);
    return e.resources().LoadAll<StyleData>("Styles");
}

TEST(ColorMetrics, MatchPublishedReferenceValues) {
    EXPECT_NEAR(ColorMetrics::ContrastRatio(engine::Color::Black(), engine::Color::White()), 21.0, 1e-9);
    EXPECT_NEAR(ColorMetrics::ContrastRatio(engine::Color::White(), engine::Color::White()), 1.0, 1e-9);
    // Pairs from Sharma, Wu and Dalal's CIEDE2000 test data, covering the hue wrap-around and the blue
    // region's rotation term.
    struct Pair {
        Lab x, y;
        double expected;
    };
    const Pair pairs[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{50.0, 2.5, 0.0}, {50.0, 0.0, -2.5}, 4.3065},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Pair& p : pairs) {
        EXPECT_NEAR(ColorMetrics::DeltaE2000(p.x, p.y), p.expected, 1e-4);
        EXPECT_NEAR(ColorMetrics::DeltaE2000(p.y, p.x), p.expected, 1e-4) << "the difference is symmetric";
    }
}

TEST(ColorVisionSimulation, KeepsGreysAndMergesWhatEachDeficiencyConfuses) {
    for (ColorDeficiency d : ColorVisionSimulation::All) {
        SCOPED_TRACE(std::string(ColorVisionSimulation::Name(d)));
        for (float grey : {0.0f, 0.5f, 1.0f}) {
            const engine::Color seen = ColorVisionSimulation::Simulate({grey, grey, grey}, d);
            EXPECT_LT(ColorMetrics::DeltaE2000(seen, {grey, grey, grey}), 1.0);
        }
    }
    // Red against green, blue against green-blue: the classic confusions lose most of their difference.
    const engine::Color red{0.85f, 0.2f, 0.2f}, green{0.35f, 0.55f, 0.1f};
    const engine::Color blue{0.2f, 0.4f, 0.9f}, teal{0.1f, 0.6f, 0.6f};
    for (ColorDeficiency d : {ColorDeficiency::Protanopia, ColorDeficiency::Deuteranopia}) {
        EXPECT_LT(ColorMetrics::DeltaE2000(ColorVisionSimulation::Simulate(red, d),
                                           ColorVisionSimulation::Simulate(green, d)),
                  ColorMetrics::DeltaE2000(red, green) / 2);
    }
    EXPECT_LT(ColorMetrics::DeltaE2000(ColorVisionSimulation::Simulate(blue, ColorDeficiency::Tritanopia),
                                       ColorVisionSimulation::Simulate(teal, ColorDeficiency::Tritanopia)),
              ColorMetrics::DeltaE2000(blue, teal) / 2);

    ColorDeficiency parsed{};
    EXPECT_TRUE(ColorVisionSimulation::FromName("Deuteranopia", parsed));
    EXPECT_EQ(parsed, ColorDeficiency::Deuteranopia);
    EXPECT_FALSE(ColorVisionSimulation::FromName("colourblind", parsed));
}

// Every layer colour against the next one (the last against the first: the colours wrap once), and
// every layer colour against both board colours. No two layers of a style may look the same either
// (CIEDE2000 of at least 2.3, the just noticeable difference).
TEST(StyleColors, EveryShippedStyleKeepsThreeToOneContrast) {
    const auto styles = ShippedStyles();
    ASSERT_GE(styles.size(), 8u);
    for (const auto& style : styles) {
        SCOPED_TRACE(style->ID());
        const auto layers = style->ColorsByLayer();
        const std::size_t n = layers.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t next = (i + 1) % n;
            EXPECT_GE(ColorMetrics::ContrastRatio(layers[i], layers[next]), 3.0)
                << "layers " << i << " and " << next;
            for (engine::Color board : {style->BoardTileColor1(), style->BoardTileColor2()})
                EXPECT_GE(ColorMetrics::ContrastRatio(layers[i], board), 3.0)
                    << "layer " << i << " on the board";
            for (std::size_t j = i + 1; j < n; ++j)
                EXPECT_GE(ColorMetrics::DeltaE2000(layers[i], layers[j]), 2.3)
                    << "layers " << i << " and " << j;
        }
    }
}

// The measure: CIEDE2000 after simulating each deficiency at full severity. Neighbouring layers (what
// a stack shows next to each other) stay at least 20 apart; any two layers at least 4 apart, twice
// the difference of about 2 that is just noticeable. Contrast between neighbours survives too.
TEST(StyleColors, ClearSightStaysDistinguishableForEveryColourVision) {
    std::shared_ptr<StyleData> clearSight;
    for (const auto& style : ShippedStyles())
        if (style->ID() == "clearsight") clearSight = style;
    ASSERT_NE(clearSight, nullptr);
    EXPECT_EQ(clearSight->StyleUnlockData(), nullptr) << "free from the start";

    const auto layers = clearSight->ColorsByLayer();
    const std::size_t n = layers.size();
    ASSERT_GE(n, 10u);
    for (ColorDeficiency d : ColorVisionSimulation::All) {
        SCOPED_TRACE(std::string(ColorVisionSimulation::Name(d)));
        std::vector<engine::Color> seen;
        for (engine::Color c : layers)
            seen.push_back(ColorVisionSimulation::Simulate(c, d));
        const engine::Color board = ColorVisionSimulation::Simulate(clearSight->BoardTileColor1(), d);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t next = (i + 1) % n;
            EXPECT_GE(ColorMetrics::DeltaE2000(seen[i], seen[next]), 20) << "layers " << i << " and " << next;
            EXPECT_GE(ColorMetrics::ContrastRatio(seen[i], seen[next]), 2.8)
                << "layers " << i << " and " << next;
            EXPECT_GE(ColorMetrics::ContrastRatio(seen[i], board), 2.8) << "layer " << i << " on the board";
            for (std::size_t j = i + 1; j < n; ++j)
                EXPECT_GE(ColorMetrics::DeltaE2000(seen[i], seen[j]), 4) << "layers " << i << " and " << j;
        }
    }
}

} // namespace
} // namespace tessara
