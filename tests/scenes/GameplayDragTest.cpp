// Picking shapes up and dropping them on the real gameplay scene, the way a hurried player does:
// flicks that let go before the shape has caught up, presses on the edge of a slot's panel, and the
// developer keys, which players do not have.

#include "GameplaySceneFixture.h"

#include "core/Shape.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

using namespace tessara;
using namespace tessara::testing;

namespace {

using GameplayDrag = GameplaySceneTest;

// A press, one frame of movement and a release: the shape has covered a fraction of the way.
TEST_F(GameplayDrag, AQuickFlickLandsWhereThePointerWent) {
    enum class Pointer { Mouse, Finger };
    for (Pointer kind : {Pointer::Mouse, Pointer::Finger}) {
        SCOPED_TRACE(kind == Pointer::Mouse ? "mouse" : "finger");
        LoadScene();
        Offer({Def("Domino", {{0, 0}, {1, 0}}), Def("Dot", {{0, 0}})});
        Frames(1);
        const engine::Vec2 from = *tray->ShapeScreenPosition(0);
        const engine::Vec2 to = *tray->PointerPositionForCell(0, {3, 1});
        if (kind == Pointer::Mouse) {
            input.Press(from);
            Frames(1);
            ASSERT_TRUE(tray->IsDraggingShape());
            input.Move(to);
            Frames(1);
            ASSERT_FALSE(tray->HasDraggedShapeArrived()) << "the flick must beat the shape";
            input.Release(to);
        } else {
            input.TouchBegin(0, from);
            Frames(1);
            ASSERT_TRUE(tray->IsDraggingShape());
            input.TouchMove(0, to);
            Frames(1);
            ASSERT_FALSE(tray->HasDraggedShapeArrived());
            input.TouchEnd(0, to);
        }
        Frames(2);
        EXPECT_FALSE(tray->IsDraggingShape());
        EXPECT_EQ(board->GetTileAt(3, 1)->StackSize(), 1);
        EXPECT_EQ(board->GetTileAt(4, 1)->StackSize(), 1);
        EXPECT_EQ(tray->ShapeCount(), 1);
    }
}

// The panel behind each slot is the slot: a press on its edge picks up the shape resting there.
TEST_F(GameplayDrag, APressAnywhereOnASlotPanelPicksUpItsShape) {
    LoadScene();
    Offer({Def("Dot", {{0, 0}}), Def("Domino", {{0, 0}, {1, 0}}), Def("Dot", {{0, 0}})});
    Frames(1);
    engine::GameObject* panel = engine.world().Find(std::string(ShapeTray::BackgroundName) + "2");
    ASSERT_NE(panel, nullptr);
    const engine::Camera& camera = *engine::Camera::main();
    const engine::Vec2 size = panel->GetComponent<engine::SpriteRenderer>()->size;
    const engine::Transform& t = panel->transform();
    auto onPanel = [&](float u, float v) {
        // (u, v) in -1..1 across the panel, 1 being its edge.
        const engine::Vec3 local{u * size.x / 2, v * size.y / 2, 0};
        return camera.WorldToScreenPoint(t.localToWorldMatrix().MultiplyPoint(local)).xy();
    };
    const struct {
        float u, v;
        bool picks;
    } presses[] = {{0.9f, 0.9f, true}, {-0.9f, 0, true}, {0, -0.9f, true}, {1.15f, 0, false}};
    for (const auto& press : presses) {
        SCOPED_TRACE(::testing::Message() << "at " << press.u << ", " << press.v);
        input.Press(onPanel(press.u, press.v));
        Frames(1);
        ASSERT_EQ(tray->IsDraggingShape(), press.picks);
        if (press.picks) {
            EXPECT_EQ(tray->DraggedShape()->ShapeData()->name, "Domino");
        }
        input.Release(onPanel(press.u, press.v));
        Frames(1);
        engine.Advance(0.3);
        EXPECT_EQ(tray->ShapeCount(), 3);
    }
}

// Players have no developer keys: A, S and W while dragging change nothing.
TEST_F(GameplayDrag, DeveloperKeysAreOffForPlayers) {
    ASSERT_FALSE(engine.config().developerMode);
    LoadScene();
    Offer({Def("Domino", {{0, 0}, {1, 0}}), Def("Dot", {{0, 0}})});
    Frames(1);
    EXPECT_FALSE(tray->developerKeys);
    input.Press(*tray->ShapeScreenPosition(0));
    Frames(1);
    ASSERT_TRUE(tray->IsDraggingShape());
    for (char key : {'a', 's', 'w'}) {
        input.KeyPress(engine::KeyFromChar(key));
        Frames(1);
    }
    EXPECT_TRUE(tray->IsDraggingShape());
    EXPECT_EQ(tray->ShapeCount(), 2);
    EXPECT_EQ(tray->DraggedShape()->ShapeData()->BaseCoordinates(), (std::vector<GridCoord>{{0, 0}, {1, 0}}));
}

} // namespace
