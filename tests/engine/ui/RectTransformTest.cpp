/*
 * Checks how anchors, pivot, size, scale and rotation combine into an element's rectangle, and how
 * the canvas turns window pixels into its own units. Rectangles are read straight after the fields
 * are set, with no engine step between, so the tests also require that placement is worked out
 * from current values. Coordinates grow rightwards and upwards from the bottom-left corner.
 */
#include "UiTestScene.h"

#include <gtest/gtest.h>

using namespace engine;
using uitest::UiScene;

namespace {

// The tolerance of 0.001 absorbs float rounding from scale and rotation, which exact comparison
// would not.
void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

struct PlacementCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    UiRect expected;
};

} // namespace

TEST(UiRectTransform, AnchorsPivotAndSizeGiveTheRectInCanvasUnits) {
    UiScene s;
    const PlacementCase cases[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {440, 910, 200, 100}},
        {"top-right corner, pivot at its own corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {970, 1850, 100, 50}},
        {"stretched with an inset of 10",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {10, 10, 1060, 1900}},
        {"bottom bar stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-100, 80}, {50, 30, 980, 80}},
        {"pivot at the left moves the anchored point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0.5f},
         {0, 0},
         {200, 100},
         {540, 910, 200, 100}},
    };
    // Size is the anchor span plus sizeDelta, and the pivot point sits at the anchor plus the
    // position. For the top-right case that point is (1080 - 10, 1920 - 20) = (1070, 1900); taking
    // off the full size of 100x50 gives (970, 1850). For the bottom bar the width is 1080 - 100 =
    // 980, and half of it left of x 540 gives 50.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* rt = ui::CreateElement("E", &s.canvasObject->transform());
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.sizeDelta;
        ExpectRect(rt->CanvasRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
}

TEST(UiRectTransform, ChildrenAreRelativeToTheirParentIncludingItsScale) {
    UiScene s;
    Image* panel = s.Panel("Panel", {540, 960}, {200, 100});
    RectTransform* child = ui::CreateElement("Child", &panel->transform());
    child->Stretch(10);
    ExpectRect(child->CanvasRect(), 450, 920, 180, 80);

    // The parent's scale applies about its pivot (its centre) and carries the child with it.
    panel->transform().SetLocalScale({2, 2, 1});
    // The child's left edge lies 90 left of the panel's centre and its bottom 40 below it.
    // Doubled, that is 540 - 180 = 360 and 960 - 80 = 880.
    ExpectRect(child->CanvasRect(), 360, 880, 360, 160);

    // The transform's local position adds to the anchored position.
    panel->transform().SetLocalScale({1, 1, 1});
    panel->transform().SetLocalPosition({15, -5, 0});
    ExpectRect(child->CanvasRect(), 465, 915, 180, 80);
}

TEST(UiRectTransform, RotationTurnsTheElementAndItsHitArea) {
    UiScene s;
    Image* bar = s.Panel("Bar", {540, 960}, {200, 100});
    RectTransform& rt = bar->rectTransform();
    Vec2 aboveCentre{540, 960 + 80}; // inside only when the bar stands upright
    EXPECT_FALSE(rt.ContainsScreenPoint(aboveCentre));
    bar->transform().SetLocalEulerAngles({0, 0, 90});
    // A quarter turn swaps the sides about the centre: half the width is now 50 and half the
    // height 100. The point 80 above the centre was beyond the old half height of 50 and is now
    // inside.
    ExpectRect(rt.CanvasRect(), 490, 860, 100, 200);
    EXPECT_TRUE(rt.ContainsScreenPoint(aboveCentre));
    // A scale of zero squashes the element away: nothing is inside it.
    bar->transform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(rt.ContainsScreenPoint({540, 960}));
}

struct ScaleCase {
    int width, height;
    float match;
    // Width and height are each measured against 1080x1920. The blend is geometric: for a
    // 1080x1080 window the ratios are 1 and 0.5625, and match 0.5 gives the square root of their
    // product, 0.75. A plain average would give 0.78125 and fail. The canvas size follows as 1080
    // / 0.75 = 1440.
    float scale;     // pixels per canvas unit
    Vec2 canvasSize; // canvas units
};

TEST(UiCanvas, ScalesToTheWindowMatchingWidthHeightOrABlend) {
    const ScaleCase cases[] = {
        {1080, 1920, 0.5f, 1, {1080, 1920}},    {540, 960, 0, 0.5f, {1080, 1920}},
        {540, 960, 1, 0.5f, {1080, 1920}},      {1080, 1080, 0, 1, {1080, 1080}},
        {1080, 1080, 1, 0.5625f, {1920, 1920}}, {1080, 1080, 0.5f, 0.75f, {1440, 1440}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " match " << c.match);
        UiScene s(c.width, c.height);
        s.canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.canvas->scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(s.canvas->size().x, c.canvasSize.x, 0.01f);
        EXPECT_NEAR(s.canvas->size().y, c.canvasSize.y, 0.01f);
    }
}

TEST(UiCanvas, ElementsAnchoredToAnEdgeFollowItInAnotherWindowShape) {
    UiScene s(1080, 1080); // square window, blend 0.5: canvas of 1440x1440 units at 0.75 px per unit
    RectTransform* top = ui::CreateElement("TopBar", &s.canvasObject->transform());
    top->SetFixed({0.5f, 1}, {100, 100});
    ExpectRect(top->CanvasRect(), 670, 1340, 100, 100);
    // Screen pixels are canvas units times 0.75: 670 becomes 502.5 and 1340 becomes 1005.
    ExpectRect(top->ScreenRect(), 502.5f, 1005, 75, 75);
    Vec2 c = ui::ScreenCenter(top->gameObject());
    EXPECT_NEAR(c.x, 540, 1e-3f);
    EXPECT_NEAR(c.y, 1042.5f, 1e-3f);
}
