/*
 * Casts rays and point queries against box colliders placed through their transforms. The fixture
 * starts an engine, Box builds an object with a collider, and Forward shoots along +z from z =
 * -100, so the distance of a hit is its z plus 100. The tests cover order and layer masks,
 * inactive and disabled boxes, tilted and edge-on boxes, and boxes that are changed between
 * queries.
 */
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine;

namespace {
// Layer numbers are bit positions in a mask: layer 8 is selected by 1 << 8, which is 256.
constexpr int CellLayer = 8;
constexpr int PickLayer = 9;

struct PhysicsFixture : ::testing::Test {
    PhysicsFixture() : engine(Config()) {}
    // Static because the constructor calls it before the engine member exists.
    static EngineConfig Config() {
        EngineConfig c;
        c.inMemorySettings = true;
        return c;
    }
    // A new box is 1 x 1 around its position, so it reaches 0.5 to either side. The position is
    // local to the parent when one is given.
    BoxCollider2D* Box(const char* name, Vec3 position, int layer = 0, Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->layer = layer;
        o->transform().SetLocalPosition(position);
        return o->AddComponent<BoxCollider2D>();
    }
    static Ray Forward(float x, float y) { return Ray{{x, y, -100}, {0, 0, 1}}; }
    Engine engine;
};
} // namespace

TEST_F(PhysicsFixture, HitsComeNearestFirstAndRespectTheMask) {
    BoxCollider2D* far = Box("far", {0, 0, 5}, CellLayer);
    BoxCollider2D* near = Box("near", {0, 0, -2}, PickLayer);
    // Covers x from 2.5 to 3.5, well clear of the ray at 0.2, so only two hits are expected.
    Box("aside", {3, 0, 0}, CellLayer);

    auto hits = Physics2D::RaycastAll(Forward(0.2f, 0.3f));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[1].collider, far);
    // The near box lies at z = -2, which is 98 from the start; the far one at z = 5 is 105 away.
    EXPECT_FLOAT_EQ(hits[0].distance, 98);
    EXPECT_FLOAT_EQ(hits[1].point.z, 5);

    struct Case {
        int mask;
        BoxCollider2D* expected;
    };
    // The inverted mask admits all layers but PickLayer, so the ray passes through near and
    // reports far. Nothing is on layer 3, so the last case has no collider.
    for (Case c : {Case{1 << CellLayer, far}, Case{~(1 << PickLayer), far}, Case{1 << PickLayer, near},
                   Case{1 << 3, nullptr}}) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(Physics2D::Raycast(Forward(0.2f, 0.3f), Physics2D::Infinity, c.mask).collider, c.expected);
    }
    // Distance limit and the half-line: nothing behind the origin, nothing beyond maxDistance.
    EXPECT_EQ(Physics2D::Raycast(Forward(0, 0), 99).collider, near);
    EXPECT_FALSE(Physics2D::Raycast(Ray{{0, 0, 10}, {0, 0, 1}}));
}

TEST_F(PhysicsFixture, InactiveObjectsAndDisabledCollidersAreSkipped) {
    BoxCollider2D* parentBox = Box("parent", {0, 0, 1});
    BoxCollider2D* child = Box("child", {0, 0, 1}, 0, &parentBox->transform());
    BoxCollider2D* disabled = Box("disabled", {0, 0, 0});
    // Switches off the component alone; its object stays active, unlike the parent below.
    disabled->SetEnabled(false);
    parentBox->gameObject().SetActive(false); // takes its child along
    EXPECT_FALSE(Physics2D::Raycast(Forward(0, 0)));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);

    parentBox->gameObject().SetActive(true);
    auto hits = Physics2D::RaycastAll(Forward(0, 0));
    ASSERT_EQ(hits.size(), 2u);
    // The child sits at local z = 1 under a parent at z = 1, so in the world it is at z = 2 and
    // comes second. The disabled box stays out.
    EXPECT_EQ(hits[0].collider, parentBox);
    EXPECT_EQ(hits[1].collider, child);
}

TEST_F(PhysicsFixture, TiltedBoardCellIsHitWhereItsTurnedBoxLies) {
    // A board tilted like the isometric view, with a scaled, offset cell inside it.
    GameObject* board = GameObject::Create("Board");
    board->transform().SetPosition({0, 0, 10});
    board->transform().SetEulerAngles({55, 0, 45});
    BoxCollider2D* cell = Box("Cell", {1.5f, 0, 0}, CellLayer, &board->transform());
    cell->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    cell->offset = {0.1f, 0};

    const Transform& t = cell->transform();
    Vec3 inside = t.TransformPoint({0.5f, 0.4f, 0});  // local box spans -0.4..0.6 by -0.5..0.5
    Vec3 outside = t.TransformPoint({0.7f, 0.4f, 0}); // just past the box's right edge
    // The ray runs parallel to z through the point's x and y, so it crosses the tilted plane
    // exactly at that point. This makes the nearby inside and outside points a fair test of the
    // box's edge.
    RaycastHit2D hit = Physics2D::Raycast(Forward(inside.x, inside.y), Physics2D::Infinity, 1 << CellLayer);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, cell);
    // The hit lies on the tilted plane itself, not at the object's depth.
    EXPECT_NEAR(hit.point.z, inside.z, 1e-3f);
    EXPECT_NEAR(hit.distance, inside.z + 100, 1e-3f);
    EXPECT_FALSE(Physics2D::Raycast(Forward(outside.x, outside.y)));

    EXPECT_EQ(Physics2D::OverlapPoint(inside.xy(), 1 << CellLayer), cell);
    EXPECT_EQ(Physics2D::OverlapPoint(outside.xy()), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(inside.xy(), 1 << PickLayer), nullptr);
}

TEST_F(PhysicsFixture, ABoxSeenEdgeOnIsMissed) {
    BoxCollider2D* box = Box("edge-on", {0, 0, 0});
    // The box now lies in a plane that contains the ray's direction, so there is no single
    // crossing point to report.
    box->transform().SetEulerAngles({90, 0, 0});
    EXPECT_FALSE(Physics2D::Raycast(Forward(0, 0)));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(PhysicsFixture, BoxesFollowTheirTransformTheirParentsAndTheirSize) {
    GameObject* board = GameObject::Create("board");
    BoxCollider2D* cell = Box("cell", {0, 0, 0}, CellLayer, &board->transform());
    // Null until the last case creates it; from then on it is the collider expected.
    BoxCollider2D* added = nullptr;
    struct Case {
        const char* change;
        std::function<void()> apply;
        Vec2 hitAt, missAt;
    };
    // The cases build on each other, so their order matters. For "a new parent" the false argument
    // keeps the local position (2, 0), which becomes the world position: the 3 wide box then
    // covers x from 0.5 to 3.5 and 3.4 hits.
    const std::vector<Case> cases{
        {"as made", [] {}, {0.4f, 0}, {0.6f, 0}},
        {"the cell moved",
         [&] {
             cell->transform().SetLocalPosition({2, 0, 0});
         },
         {2.4f, 0},
         {0.4f, 0}},
        {"the board moved",
         [&] {
             // The cell keeps its local (2, 0) and moves along to (2, 5).
             board->transform().SetPosition({0, 5, 0});
         },
         {2.4f, 5},
         {2.4f, 0}},
        {"the board turned",
         [&] {
             // A quarter turn about z takes the local (2, 0) to (0, 2), and the board's position
             // adds 5 to y, giving (0, 7).
             board->transform().SetLocalEulerAngles({0, 0, 90});
         },
         {0, 7},
         {2, 5}},
        {"the box grew",
         [&] {
             // Half of 3 is 1.5, so x = 1.4 is inside and 1.6 outside.
             cell->size = {3, 3};
         },
         {1.4f, 7},
         {1.6f, 7}},
        {"a new parent", [&] { cell->transform().SetParent(nullptr, false); }, {3.4f, 0}, {0, 7}},
        {"a collider made after the first query",
         [&] {
             cell->gameObject().SetActive(false);
             added = Box("added", {-4, 0, 0}, CellLayer);
         },
         {-4.4f, 0},
         {3.4f, 0}},
    };
    for (const Case& c : cases) {
        // Queries run after each change, so a shape remembered from an earlier case would be
        // caught.
        c.apply();
        BoxCollider2D* expected = added ? added : cell;
        EXPECT_EQ(Physics2D::Raycast(Forward(c.hitAt.x, c.hitAt.y)).collider, expected) << c.change;
        EXPECT_FALSE(Physics2D::Raycast(Forward(c.missAt.x, c.missAt.y))) << c.change;
        EXPECT_EQ(Physics2D::OverlapPoint(c.hitAt), expected) << c.change;
    }
}
