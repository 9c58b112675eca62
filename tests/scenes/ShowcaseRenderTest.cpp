// Renders the showcase scene headless and checks that the board, the blocks, the background and the
// title are drawn where they must be, in the selected style's colours.

#include "scenes/SceneRegistry.h"
#include "scenes/ShowcaseScene.h"

#include "core/Board.h"
#include "core/BoardTile.h"
#include "progression/Style.h"
#include "progression/StyleData.h"
#include "progression/StyleManager.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

using namespace tessara;

namespace {

// SetUp renders the scene and copies its last frame into `pixels`; the helpers then read that
// copy. Every test gets its own engine and its own picture.
class ShowcaseRender : public ::testing::Test {
protected:
    // PixelAt, PixelAtWorld and the title loop repeat 540 and 960 as literals, so a change of the
    // size here must be made there too.
    static engine::EngineConfig Config() {
        engine::EngineConfig c;
        c.inMemorySettings = true;
        c.render = engine::RenderMode::Offscreen;
        c.width = 540;
        c.height = 960;
        return c;
    }
    engine::Engine engine{Config()};
    // Four bytes per pixel, row after row from the top of the picture.
    std::vector<std::uint8_t> pixels;

    void SetUp() override {
        StyleManager::ResetForTests();
        RegisterScenes(engine.scenes());
        ASSERT_TRUE(engine.scenes().LoadSceneNow(ShowcaseSceneName));
        // 90 frames are one and a half seconds of scene time.
        for (int i = 0; i < 90; ++i)
            engine.Step(1.0f / 60); // let the colour tweens settle
        // The pixels are a snapshot: stepping the engine further does not change them until they
        // are read again.
        ASSERT_TRUE(engine.renderer().backend()->ReadPixels(pixels));
    }

    engine::Color PixelAt(int x, int yFromTop) const {
        // PixelAt(2, 2), for example, starts at byte (2 * 540 + 2) * 4 = 4328. x must lie in
        // 0..539 and yFromTop in 0..959. The stored alpha is ignored and reported as 1.
        size_t i = (static_cast<size_t>(yFromTop) * 540 + static_cast<size_t>(x)) * 4;
        return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, 1};
    }
    engine::Color PixelAtWorld(engine::Vec3 world) const {
        engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
        // Screen points count y from the bottom and the pixel rows from the top, so y = 0 becomes
        // row 959 and y = 959 becomes row 0.
        return PixelAt(static_cast<int>(s.x), 960 - 1 - static_cast<int>(s.y));
    }
};

bool ColorsAreEqual(engine::Color a, engine::Color b, float tolerance) {
    // Each channel must differ by less than the tolerance; alpha is not compared.
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance &&
           std::fabs(a.b - b.b) < tolerance;
}

// True when `seen` is `expected` lit by some brightness (faces are shaded by their orientation).
::testing::AssertionResult IsShadeOf(engine::Color seen, engine::Color expected) {
    // Finds the brightness k that brings k * expected closest to the seen colour, then measures
    // what is left over. For expected (0.8, 0.4, 0.2) and seen (0.4, 0.2, 0.1), dot is 0.42 and
    // norm 0.84, so k is 0.5 and the residual 0: the same hue at half the light.
    float dot = seen.r * expected.r + seen.g * expected.g + seen.b * expected.b;
    float norm = expected.r * expected.r + expected.g * expected.g + expected.b * expected.b;
    // A black expected colour has norm 0. k then stays 0, which avoids the division and fails the
    // range check below.
    float k = norm > 0 ? dot / norm : 0;
    float dr = seen.r - k * expected.r, dg = seen.g - k * expected.g, db = seen.b - k * expected.b;
    float residual = std::sqrt(dr * dr + dg * dg + db * db);
    // The lower bound matters as much as the residual: a nearly black pixel lies close to k *
    // expected for any colour once k is tiny.
    if (k > 0.35f && k < 1.25f && residual < 0.08f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << seen << " is not a shade of " << expected << " (k=" << k << ", off by " << residual << ")";
}

} // namespace

TEST_F(ShowcaseRender, BoardBlocksBackgroundAndTitleAreDrawn) {
    auto style = StyleManager::SelectedStyle();
    ASSERT_TRUE(style);
    const StyleData& data = style->Data();
    auto* board = engine.world().FindObjectOfType<Board>();
    ASSERT_NE(board, nullptr);

    // Neighbouring empty cells wear the two checkerboard colours (plate tops show their exact colour).
    engine::Color a = PixelAtWorld(board->GetTileAt(1, 0)->transform().position());
    engine::Color b = PixelAtWorld(board->GetTileAt(2, 0)->transform().position());
    engine::Color c1 = data.BoardTileColor1(), c2 = data.BoardTileColor2();
    // Which of the two colours cell (1, 0) wears is left open. If it is not the first, the pair is
    // swapped, and its neighbour must then wear the other one.
    if (!ColorsAreEqual(a, c1, 0.02f)) std::swap(c1, c2);
    EXPECT_TRUE(ColorsAreEqual(a, c1, 0.02f)) << a;
    EXPECT_TRUE(ColorsAreEqual(b, c2, 0.02f)) << b;

    // A hole shows the background, not a plate.
    engine::Color hole =
        PixelAtWorld(board->transform().TransformPoint(board->GetTileAt(4, 2)->transform().localPosition() +
                                                       (board->GetTileAt(4, 4)->transform().localPosition() -
                                                        board->GetTileAt(4, 2)->transform().localPosition()) *
                                                           0.5f));
    // The sampled point is halfway between cells (4, 2) and (4, 4), worked out in the board's
    // local space and then taken to world space. Testing for a shade rather than an exact match
    // also rules out a darkened plate.
    EXPECT_FALSE(IsShadeOf(hole, data.BoardTileColor1()));
    EXPECT_FALSE(IsShadeOf(hole, data.BoardTileColor2()));

    // The one-block stack on (1, 1) wears the first layer colour.
    auto layers = data.ColorsByLayer();
    engine::Color block = PixelAtWorld(board->GetTileAt(1, 1)->transform().position());
    // Block faces are lit by their orientation, so they are compared as a shade, while the flat
    // plates above are compared exactly.
    EXPECT_TRUE(IsShadeOf(block, layers.at(0)));

    // The top-left corner is the background gradient's top colour.
    engine::Color corner = PixelAt(2, 2);
    engine::Color top = data.BackgroundColors().at(0).topColor;
    // The tolerance of 0.03 is about 7 of 255 levels and leaves room for the gradient having moved
    // on slightly two pixels below the edge.
    EXPECT_NEAR(corner.r, top.r, 0.03);
    EXPECT_NEAR(corner.g, top.g, 0.03);
    EXPECT_NEAR(corner.b, top.b, 0.03);

    // The title is white text: its rectangle holds near-white pixels, and not only those.
    auto* title = engine.world().Find("Title");
    ASSERT_NE(title, nullptr);
    engine::UiRect r = title->GetComponent<engine::RectTransform>()->ScreenRect();
    // The rectangle counts y from the bottom, so each row is flipped before its pixel is read.
    // `total` grows with every pixel visited.
    int white = 0, total = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x, ++total) {
            engine::Color p = PixelAt(x, 960 - 1 - y);
            if (p.r > 0.95f && p.g > 0.95f && p.b > 0.95f) ++white;
        }
    // For a rectangle of 10,000 pixels, more than 200 and fewer than 5,000 must be white. The
    // lower bound fails when no text is drawn, or when the rectangle is empty (0 > 0 is false);
    // the upper one fails for a solid white box.
    EXPECT_GT(white, total / 50);
    EXPECT_LT(white, total / 2);
}

TEST_F(ShowcaseRender, FrameCanBeSavedAsPng) {
    std::string path = engine.config().dataDir + "/frame.png";
    ASSERT_TRUE(engine.renderer().SaveScreenshot(path));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // A PNG file starts with an eight-byte signature whose second to fourth bytes are the letters
    // PNG. The file is opened in binary mode so that these bytes arrive unchanged.
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
    EXPECT_EQ(sig[3], 'G');
}
