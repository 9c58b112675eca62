// What the board shows must read without telling hues apart: the drop highlight and the "does not
// fit" tint differ in lightness and in their marks, the line preview never pulses back to a block's
// resting look, and layer patterns put each layer's count of pips on its top face.

#include "core/BoardTestSupport.h"

#include "core/LayerPatterns.h"
#include "persistence/AccessibilitySettings.h"
#include "progression/ColorMetrics.h"

#include "engine/render/BlockRenderer.h"
#include "engine/render/PlateRenderer.h"

#include <algorithm>

namespace tessara::testing {
namespace {

class ReadableMarksTest : public BoardFixture {};

engine::PlateRenderer* Plate(BoardTile* tile) {
    return tile->background->GetComponent<engine::PlateRenderer>();
}

engine::BlockRenderer* Body(TileContent* block) {
    return dynamic_cast<engine::BlockRenderer*>(block->tileRenderer);
}

TEST_F(ReadableMarksTest, HighlightAndDoesNotFitDifferInLightnessAndMarks) {
    BuildBoard(3);
    BoardTile* tile = board->GetTileAt(0, 0);
    EXPECT_GE(ColorMetrics::ContrastRatio(tile->highlightColor, tile->negativeHighlightColor), 3.0);

    tile->Highlight();
    EXPECT_GT(Plate(tile)->frame, 0);
    EXPECT_FALSE(Plate(tile)->cross);
    EXPECT_GE(ColorMetrics::ContrastRatio(Plate(tile)->markColor, tile->highlightColor), 3.0);

    tile->NegativeHighlight();
    EXPECT_TRUE(Plate(tile)->cross) << "a shape that does not fit is crossed out";
    EXPECT_GE(ColorMetrics::ContrastRatio(Plate(tile)->markColor, tile->negativeHighlightColor), 3.0);

    tile->ResetColor();
    EXPECT_EQ(Plate(tile)->frame, 0);
    EXPECT_FALSE(Plate(tile)->cross);
}

// One dark and one light block (white shows nothing on the light one): over two whole pulses the
// block never comes back to its resting colour, and its top face is framed until the pulse stops.
TEST_F(ReadableMarksTest, LinePreviewNeverPulsesDownToTheRestingColour) {
    BuildBoard(3);
    for (engine::Color rest : {engine::Color{0.02f, 0.45f, 0.7f, 1}, engine::Color{0.92f, 0.87f, 0.23f, 1}}) {
        SCOPED_TRACE(::testing::Message() << rest);
        TileContent* block = NewBlock();
        block->TweenColor(rest, 0);
        block->PlayPreviewAnim();
        EXPECT_GT(Body(block)->frame, 0);
        double closest = 1e9, farthest = 0;
        for (int frame = 0; frame < 150; ++frame) {
            engine.Step(1.0f / 60);
            const double d = ColorMetrics::DeltaE2000(block->Color(), rest);
            closest = std::min(closest, d);
            farthest = std::max(farthest, d);
        }
        EXPECT_GT(closest, 10) << "the pulse's low end stays marked";
        EXPECT_GT(farthest, closest + 10) << "and it still pulses";
        EXPECT_GE(ColorMetrics::ContrastRatio(TileContent::PreviewMarkColor(rest), rest), 3.0);

        block->StopPreviewAnim();
        EXPECT_EQ(block->Color(), rest);
        EXPECT_EQ(Body(block)->frame, 0);
    }
}

TEST_F(ReadableMarksTest, LayerPatternsShowEachLayersPipsOnlyWhileOn) {
    BuildBoard(3);
    auto* patterns = board->gameObject().AddComponent<LayerPatterns>();
    Stack(1, 1, 3);
    Shape* shape = NewShape({{{0, 0}, 2}});
    engine.Step(0.1f);
    for (TileContent* block : board->GetTileAt(1, 1)->Contents())
        EXPECT_EQ(Body(block)->pips, 0) << "off by default";

    AccessibilitySettings::SetPatterns(true);
    engine.Step(0.1f);
    EXPECT_TRUE(patterns->show) << "follows the accessibility setting";
    const auto& stack = board->GetTileAt(1, 1)->Contents();
    for (int layer = 0; layer < 3; ++layer) {
        const engine::BlockRenderer* body = Body(stack[static_cast<std::size_t>(layer)]);
        EXPECT_EQ(body->pips, layer + 1);
        EXPECT_GE(ColorMetrics::ContrastRatio(body->pipColor, body->color), 3.0) << "layer " << layer;
    }
    // An offered shape shows its layers the same way, and they follow it onto the board.
    std::vector<TileContent*> shapeBlocks;
    shape->gameObject().GetComponentsInChildren<TileContent>(shapeBlocks);
    ASSERT_EQ(shapeBlocks.size(), 2u);
    for (TileContent* block : shapeBlocks)
        EXPECT_EQ(Body(block)->pips, block->layerIndex + 1);

    AccessibilitySettings::SetPatterns(false);
    engine.Step(0.1f);
    for (TileContent* block : stack)
        EXPECT_EQ(Body(block)->pips, 0);
}

TEST(BlockRendererMarks, PipsFollowADiesLayoutAndRingsCountTheNines) {
    engine::Vec2 spots[9];
    EXPECT_EQ(engine::BlockRenderer::PipLayout(0, spots), 0);
    EXPECT_EQ(engine::BlockRenderer::PipLayout(10, spots), 0);
    for (int count = 1; count <= 9; ++count) {
        ASSERT_EQ(engine::BlockRenderer::PipLayout(count, spots), count);
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count; ++j)
                EXPECT_FALSE(spots[i].x == spots[j].x && spots[i].y == spots[j].y)
                    << count << " pips overlap";
    }
}

} // namespace
} // namespace tessara::testing
