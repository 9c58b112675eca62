#include "UiTestScene.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollList.h"

#include <gtest/gtest.h>

using namespace engine;
using uitest::UiScene;

namespace {
const Vec2 Centre{540, 960};
} // namespace

TEST(UiPointer, TheTopmostElementTakesTheClick) {
    UiScene s;
    int below = 0, above = 0;
    s.ButtonAt("Below", Centre, {400, 400}, &below);
    s.ButtonAt("Above", Centre, {200, 200}, &above); // later sibling: drawn over, hit first
    s.Tap(Centre);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    s.Tap({540 + 150, 960}); // only the larger button lies there
    EXPECT_EQ(below, 1);

    // A canvas with a higher sort order lies over the first one, whatever the creation order.
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<Canvas>()->sortOrder = 10;
    int top = 0;
    s.ButtonAt("OnOverlay", Centre, {100, 100}, &top, &overlay->transform());
    s.canvas->sortOrder = 20;
    s.Tap(Centre);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(above, 2);
}

TEST(UiPointer, PressAndReleaseMustBeOnTheSameControl) {
    UiScene s;
    int a = 0, b = 0;
    s.ButtonAt("A", {300, 960}, {200, 200}, &a);
    s.ButtonAt("B", {800, 960}, {200, 200}, &b);
    s.Tap({300, 960}, {800, 960});
    EXPECT_EQ(a + b, 0);
    // A touch works like the mouse.
    s.input.TouchBegin(0, {800, 960});
    s.engine.Step(1.0f / 60);
    s.input.TouchEnd(0, {800, 960});
    s.engine.Step(1.0f / 60);
    EXPECT_EQ(b, 1);
}

TEST(UiPointer, InactiveObjectsAndPassThroughGroupsLetThePressThrough) {
    UiScene s;
    int below = 0, above = 0;
    s.ButtonAt("Below", Centre, {400, 400}, &below);
    Button* cover = s.ButtonAt("Cover", Centre, {400, 400}, &above);

    cover->gameObject().SetActive(false);
    s.Tap(Centre);
    EXPECT_EQ(below, 1);

    cover->gameObject().SetActive(true);
    auto* group = cover->gameObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    s.Tap(Centre);
    EXPECT_EQ(below, 2);
    EXPECT_EQ(above, 0);
}

TEST(UiPointer, NonInteractableControlsSwallowThePressWithoutReacting) {
    UiScene s;
    int below = 0, above = 0;
    s.ButtonAt("Below", Centre, {400, 400}, &below);
    RectTransform* popup = ui::CreateElement("Popup", &s.canvasObject->transform());
    popup->Stretch();
    auto* group = popup->gameObject().AddComponent<CanvasGroup>();
    Button* ok = s.ButtonAt("Ok", Centre, {200, 200}, &above, &popup->transform());

    group->interactable = false;
    s.Tap(Centre);
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 0) << "the group's button still covers the one below";
    EXPECT_FALSE(ui::ClickButton(ok));

    group->interactable = true;
    ok->interactable = false;
    s.Tap(Centre);
    EXPECT_EQ(above + below, 0);
    ok->interactable = true;
    s.Tap(Centre);
    EXPECT_EQ(above, 1);
}

TEST(UiPointer, IsPointerOverUIOnlyOverElementsThatTakeThePointer) {
    UiScene s;
    int clicks = 0;
    s.ButtonAt("B", Centre, {200, 200}, &clicks);
    Image* decoration = s.Panel("Decoration", {200, 200}, {100, 100});
    decoration->raycastTarget = false;
    auto over = [&](Vec2 p) {
        s.input.Move(p);
        s.engine.Step(1.0f / 60);
        return ui::IsPointerOverUI();
    };
    EXPECT_TRUE(over(Centre));
    EXPECT_FALSE(over({900, 100}));
    EXPECT_FALSE(over({200, 200}));
}

TEST(UiPointer, DraggingAScrollListScrollsInsteadOfClickingTheRow) {
    UiScene s;
    RectTransform* viewport = ui::CreateElement("List", &s.canvasObject->transform());
    viewport->SetFixed({0.5f, 0.5f}, {600, 400});
    auto* list = viewport->gameObject().AddComponent<ScrollList>();
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        s.ButtonAt("Row" + std::to_string(i), {0, 0}, {600, 100}, &clicks, &list->content()->transform());
    }
    s.engine.Step(1.0f / 60); // lays the rows out
    EXPECT_FLOAT_EQ(list->maxScrollOffset(), 600);

    // Drag up by 150 pixels: the list scrolls, the row under the finger is not clicked.
    s.input.Press({540, 900});
    s.engine.Step(1.0f / 60);
    s.input.Move({540, 1050});
    s.engine.Step(1.0f / 60);
    s.input.Release({540, 1050});
    s.engine.Step(1.0f / 60);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 150);

    // Scrolling is kept within the content.
    list->SetScrollOffset(5000);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 600);

    // A short tap still clicks a row; rows scrolled out of the viewport are clipped from the pointer.
    list->SetScrollOffset(0);
    s.Tap({540, 1100}); // first row (top of the viewport at 1160)
    EXPECT_EQ(clicks, 1);
    s.Tap({540, 700}); // below the viewport: Row4 lies there but is clipped away
    EXPECT_EQ(clicks, 1);
}
