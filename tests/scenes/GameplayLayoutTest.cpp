// The gameplay screen rendered headless at portrait, square and landscape window sizes: every HUD
// element stays on screen and off the board's bounding box, and the board shows no background
// through the seams between its cells.

#include "scenes/SceneRegistry.h"

#include "core/Board.h"
#include "core/BoardTile.h"
#include "persistence/HardCurrencyManager.h"
#include "persistence/PlayerDataManager.h"
#include "progression/StyleManager.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQueries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace tessara;

namespace {

struct WindowSize {
    int width, height;
};

// Test listings show the size, not a byte dump.
void PrintTo(const WindowSize& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

// googletest accepts only letters, digits and underscores in these names and needs each to be
// unique, so the size is joined with an "x", as in 1080x1920, and no size may be listed twice
// below.
std::string Name(const ::testing::TestParamInfo<WindowSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Each case owns an engine built at its window size, so the scene is laid out for that size from
// the start. SetUp loads and settles the gameplay scene; the tests then compare the board's
// projected corners with the HUD's rectangles or with the rendered pixels.
class GameplayLayoutRender : public ::testing::TestWithParam<WindowSize> {
protected:
    // Static because it runs in the initialiser of the engine member, while the fixture is still
    // being constructed.
    static engine::EngineConfig Config(WindowSize size) {
        engine::EngineConfig c;
        c.inMemorySettings = true;
        c.render = engine::RenderMode::Offscreen;
        c.width = size.width;
        c.height = size.height;
        return c;
    }

    engine::Engine engine{Config(GetParam())};
    Board* board = nullptr;

    void SetUp() override {
        // These managers are reached through static calls, so what they hold can outlive a
        // fixture. They are reset before the scene loads, and the tutorial is marked completed
        // after the reset so that the reset cannot undo it.
        PlayerDataManager::ResetForTests();
        StyleManager::ResetForTests();
        HardCurrencyManager::ResetForTests();
        PlayerDataManager::SetTutorialCompleted();
        RegisterScenes(engine.scenes());
        ASSERT_TRUE(engine.scenes().LoadSceneNow(GameplaySceneName));
        // 90 steps of 1/60 s give the scene 1.5 s of game time.
        for (int i = 0; i < 90; ++i)
            engine.Step(1.0f / 60); // the wiring, then the colour tweens settle
        board = engine.world().FindObjectOfType<Board>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // board without a null check.
        ASSERT_NE(board, nullptr);
    }

    // The screen points (pixels, origin bottom-left) of the board's outer plate corners, on the
    // plates' faces towards the viewer.
    std::vector<engine::Vec2> BoardCorners() const {
        const engine::Camera& camera = *engine::Camera::main();
        const int last = board->Size - 1;
        // Listed in order round the outline, so neighbouring entries, and the last with the first,
        // share an edge; the crack test walks the edges that way. Cell row 0 takes the +0.5 side
        // of its plate because cell y grows downwards while the plate's local y grows upwards.
        const struct {
            int x, y;
            engine::Vec2 corner;
        } cells[] = {{0, 0, {-0.5f, 0.5f}},
                     {last, 0, {0.5f, 0.5f}},
                     {last, last, {0.5f, -0.5f}},
                     {0, last, {-0.5f, -0.5f}}};
        std::vector<engine::Vec2> corners;
        for (const auto& c : cells) {
            const engine::Transform& plate = board->GetTileAt(c.x, c.y)->background->transform();
            corners.push_back(
                camera.WorldToScreenPoint(plate.TransformPoint({c.corner.x, c.corner.y, -0.5f})).xy());
        }
        return corners;
    }

    engine::UiRect BoardBox() const {
        // The extremes of all four corners are taken, so the box still encloses the board if its
        // projected outline is not an upright rectangle.
        const std::vector<engine::Vec2> corners = BoardCorners();
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (engine::Vec2 c : corners) {
            x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    // The comparisons are strict, so rectangles that merely touch do not overlap: one ending at x
    // = 100 and one starting at x = 100 pass.
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

TEST_P(GameplayLayoutRender, NoHudElementCoversTheBoardAndAllOfItIsOnScreen) {
    const WindowSize size = GetParam();
    const engine::UiRect boardBox = BoardBox();
    const engine::UiRect screen{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    EXPECT_GE(boardBox.xMin(), 0);
    EXPECT_LE(boardBox.xMax(), screen.width);
    EXPECT_GE(boardBox.yMin(), 0);
    EXPECT_LE(boardBox.yMax(), screen.height);

    engine::GameObject* hud = engine::ui::FindObject("UIGroup", false);
    ASSERT_NE(hud, nullptr);
    std::vector<engine::Graphic*> graphics;
    hud->GetComponentsInChildren(graphics, false);
    // Counts the elements that get past the filters, so the test cannot pass by skipping
    // everything.
    int checked = 0;
    for (engine::Graphic* graphic : graphics) {
        // Invisible pieces (the "+points" template, a hidden banner) take no room.
        if (!graphic->gameObject().activeInHierarchy() || graphic->color.a <= 0) continue;
        auto* rect = graphic->gameObject().GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const engine::UiRect r = rect->ScreenRect();
        if (r.width <= 0 || r.height <= 0) continue;
        SCOPED_TRACE(graphic->gameObject().name);
        ++checked;
        EXPECT_FALSE(Overlap(r, boardBox)) << "covers the board";
        // HUD edges get one pixel of slack, unlike the board: in a 1080 wide window a right edge
        // at 1081 passes and one at 1081.5 fails.
        EXPECT_GE(r.xMin(), -1);
        EXPECT_LE(r.xMax(), screen.width + 1);
        EXPECT_GE(r.yMin(), -1);
        EXPECT_LE(r.yMax(), screen.height + 1);
    }
    EXPECT_GT(checked, 10);
}

// Inside the board's outline every pixel belongs to the board: the light background never shows
// through a seam between cells.
TEST_P(GameplayLayoutRender, TheBoardHasNoCracks) {
    const WindowSize size = GetParam();
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(engine.renderer().backend()->ReadPixels(rgba));
    const std::vector<engine::Vec2> corners = BoardCorners();
    const engine::Vec2 centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    // Inside the outline shrunk towards its centre by a few pixels (its own edge is anti-aliased).
    auto inside = [&](engine::Vec2 p) {
        // A point is inside when it lies on the same side of each edge as the centre. Comparing
        // signs with the centre makes the winding of the corners irrelevant. For the edge (0,0) to
        // (10,0) and centre (5,5), ref is 50; the point (5,-1) gives side -10, so the product is
        // negative and it is outside.
        for (int i = 0; i < 4; ++i) {
            engine::Vec2 a = corners[i], b = corners[(i + 1) % 4];
            // Each corner moves 3% of the way to the centre, so the margin scales with the board:
            // an edge 500 pixels from the centre moves in by 15.
            a = a + (centre - a) * 0.03f;
            b = b + (centre - b) * 0.03f;
            const float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            const float ref = (b.x - a.x) * (centre.y - a.y) - (b.y - a.y) * (centre.x - a.x);
            if (side * ref <= 0) return false;
        }
        return true;
    };
    int bright = 0, seen = 0;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            // The buffer's rows run from the top while the corners count from the bottom, so y is
            // flipped; the half addresses the pixel's middle. At height 1920, row 0 becomes
            // 1919.5.
            if (!inside({x + 0.5f, static_cast<float>(size.height - 1 - y) + 0.5f})) continue;
            ++seen;
            const std::size_t i = (static_cast<std::size_t>(y) * size.width + x) * 4;
            // The weights add up to 1, so the result runs from 0 to 1 and alpha plays no part. A
            // grey of 128 gives about 0.502 and counts as bright, 127 does not.
            const float luminance = (0.3f * rgba[i] + 0.59f * rgba[i + 1] + 0.11f * rgba[i + 2]) / 255;
            if (luminance > 0.5f) ++bright;
        }
    // Without this, an outline that held no pixels would pass with zero bright ones.
    EXPECT_GT(seen, 100);
    EXPECT_EQ(bright, 0) << "background pixels inside the board";
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, GameplayLayoutRender,
                         ::testing::Values(WindowSize{1080, 1920}, WindowSize{1920, 1080},
                                           WindowSize{1080, 1080}, WindowSize{360, 640},
                                           WindowSize{300, 300}),
                         Name);

} // namespace
