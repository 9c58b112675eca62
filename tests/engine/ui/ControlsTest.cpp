/*
 * Tests buttons, toggles and widget lookup on a scene set up by UiScene. Clicks arrive either as
 * pointer input at a panel's centre or straight through the ui helper functions, and both ways
 * must end in the same listeners and state. Looks that depend on input or on a changed setting are
 * checked after a Step.
 */
#include "UiTestScene.h"

#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using uitest::UiScene;

TEST(UiButton, ListenersRunInOrderAndCanBeRemoved) {
    UiScene s;
    Button* b = s.Panel("Play", {540, 960}, {200, 100})->gameObject().AddComponent<Button>();
    std::vector<int> calls;
    engine::Connection first = b->onClick.Connect([&] { calls.push_back(1); });
    engine::Connection second = b->onClick.Connect([&] { calls.push_back(2); });
    EXPECT_TRUE(ui::ClickButton(ui::FindWidget<Button>(s.canvasObject, "Play")));
    second.Disconnect();
    EXPECT_TRUE(ui::ClickButton(b));
    // The first click reaches both listeners in the order they connected, the second only the one
    // still connected.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));

    // A hidden button cannot be clicked, and a missing one is reported as not clicked.
    b->gameObject().SetActive(false);
    EXPECT_FALSE(ui::ClickButton(b));
    EXPECT_FALSE(ui::ClickButton(ui::FindWidget<Button>("NoSuchButton")));
    EXPECT_EQ(calls.size(), 3u);
}

TEST(UiButton, PressedAndDisabledLooksTintTheTargetGraphic) {
    UiScene s;
    Image* img = s.Panel("B", {540, 960}, {200, 200});
    img->color = {1, 0, 0, 1};
    auto* b = img->gameObject().AddComponent<Button>();
    s.input.Press({540, 960});
    s.engine.Step(1.0f / 60);
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(img->tint(), b->pressedColor);
    EXPECT_EQ(img->color, (Color{1, 0, 0, 1})) << "the tint never overwrites the colour";
    s.input.Release({540, 960});
    s.engine.Step(1.0f / 60);
    EXPECT_EQ(img->tint(), b->normalColor);
    // Assigned directly on the button, so the disabled look is checked only after the next Step.
    b->interactable = false;
    s.engine.Step(1.0f / 60);
    EXPECT_EQ(img->tint(), b->disabledColor);
}

TEST(UiToggle, ClicksFlipItAndEveryChangeIsReportedOnce) {
    UiScene s;
    Image* box = s.Panel("Sound", {540, 960}, {100, 100});
    Image* tick = s.Panel("Tick", {0, 0}, {80, 80}, &box->transform());
    auto* toggle = box->gameObject().AddComponent<Toggle>();
    // The toggle shows its state through this image, enabling it while on and disabling it while
    // off.
    toggle->graphic = tick;
    std::vector<bool> heard;
    engine::Connection onValueChanged = toggle->onValueChanged.Connect([&](bool on) { heard.push_back(on); });

    s.Tap({540, 960});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(tick->enabled());
    EXPECT_TRUE(ui::ClickToggle(toggle));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(tick->enabled());

    toggle->SetIsOn(false); // unchanged: no event
    // Holds back only the event: the state and the tick still change, so heard keeps just the two
    // entries from the clicks.
    toggle->SetIsOn(true, /*notify=*/false);
    EXPECT_TRUE(tick->enabled());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST(UiQueries, FindWidgetSearchesASubtreeOrTheWorld) {
    UiScene s;
    Image* popup = s.Panel("Popup", {540, 960}, {400, 400});
    Image* inner = s.Panel("Close", {0, 0}, {50, 50}, &popup->transform());
    inner->gameObject().AddComponent<Button>();
    Image* other = s.Panel("Close", {100, 100}, {50, 50});
    // Makes inner inactive through its parent without touching it, so the two objects named Close
    // now differ in whether includeInactive=false lets them be found.
    popup->gameObject().SetActive(false);

    EXPECT_EQ(ui::FindWidget<Image>(&popup->gameObject(), "Close"), inner);
    EXPECT_EQ(ui::FindWidget<Image>(&popup->gameObject(), "Close", /*includeInactive=*/false), nullptr);
    // The search has to pass over inner, which has the same name and was created earlier.
    EXPECT_EQ(ui::FindWidget<Image>("Close", /*includeInactive=*/false), other);
    EXPECT_EQ(ui::FindWidget<Button>(&popup->gameObject(), "Popup"), nullptr)
        << "right name, wrong component";
}
