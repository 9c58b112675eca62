/*
 * Places children in a vertical and a horizontal layout group and compares the resulting canvas
 * rectangles with sums worked out by hand. The first test calls Rebuild itself, while the second
 * lets an engine step run the layout.
 */
#include "UiTestScene.h"

#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

using namespace engine;
using uitest::UiScene;

TEST(UiLayout, VerticalGroupStacksActiveRowsWithPaddingAndSpacing) {
    UiScene s;
    RectTransform* panel = ui::CreateElement("Rows", &s.canvasObject->transform());
    panel->SetFixed({0.5f, 0.5f}, {500, 1000});
    auto* layout = panel->gameObject().AddComponent<VerticalLayoutGroup>();
    layout->padding = {10, 20, 30, 40};
    layout->spacing = 5;
    RectTransform* rows[3];
    for (int i = 0; i < 3; ++i) {
        rows[i] = ui::CreateElement("Row", &panel->transform());
        rows[i]->sizeDelta = {50, 100.0f + 10 * i};
    }
    rows[1]->gameObject().SetActive(false);
    layout->Rebuild();
    // Panel spans x 290..790 and y 460..1460; rows start 30 below its top, 10 from the left and
    // 20 from the right.
    UiRect r0 = rows[0]->CanvasRect(), r2 = rows[2]->CanvasRect();
    EXPECT_FLOAT_EQ(r0.x, 300);
    // The row's own width of 50 is overridden by stretching: 500 - 10 - 20 = 470.
    EXPECT_FLOAT_EQ(r0.width, 470);
    EXPECT_FLOAT_EQ(r0.yMax(), 1430);
    // The inactive middle row takes neither its 110 of height nor a spacing, so one gap of 5
    // separates the two active rows.
    EXPECT_FLOAT_EQ(r2.yMax(), 1430 - 100 - 5);
    EXPECT_FLOAT_EQ(r2.height, 120);
    EXPECT_FLOAT_EQ(layout->contentLength(), 30 + 100 + 5 + 120 + 40);

    // Fitting: the group's own height follows its rows.
    layout->fitContent = true;
    layout->Rebuild();
    EXPECT_FLOAT_EQ(panel->size().y, 295);
}

TEST(UiLayout, HorizontalGroupAlignsRowsThatAreNotStretched) {
    UiScene s;
    RectTransform* bar = ui::CreateElement("Bar", &s.canvasObject->transform());
    bar->SetFixed({0, 0}, {600, 200});
    auto* layout = bar->gameObject().AddComponent<HorizontalLayoutGroup>();
    layout->stretchChildren = false;
    layout->crossAlignment = 0.5f;
    layout->spacing = 10;
    RectTransform* a = ui::CreateElement("A", &bar->transform());
    a->sizeDelta = {100, 50};
    RectTransform* b = ui::CreateElement("B", &bar->transform());
    b->sizeDelta = {120, 80};
    b->pivot = {0, 0}; // the pivot does not change where the layout puts the element
    s.engine.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(a->CanvasRect().x, 0);
    EXPECT_FLOAT_EQ(a->CanvasRect().y, 75);
    EXPECT_FLOAT_EQ(b->CanvasRect().x, 110);
    // Alignment 0.5 halves the free height: (200 - 80) / 2 = 60 here and (200 - 50) / 2 = 75 for
    // the other. Along the bar, the second starts at 100 + 10 = 110.
    EXPECT_FLOAT_EQ(b->CanvasRect().y, 60);
    EXPECT_FLOAT_EQ(b->CanvasRect().width, 120);
}
