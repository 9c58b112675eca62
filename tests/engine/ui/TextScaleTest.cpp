// The event system's text scale (the game's large text): labels grow where they have room and fit
// themselves back, with whole words, where they have not, never below their own size.

#include "FakeBackend.h"
#include "UiTestScene.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace engine;
using uitest::FakeBackend;
using uitest::UiScene;

namespace {

struct Case {
    const char* name;
    const char* text;
    Vec2 box;
    bool wrap;
    bool shrinkToFit;
    // Rendered height at the scale against the plain rendering: at least / at most.
    float minGrowth, maxGrowth;
};

TEST(UiTextScale, LabelsGrowWhereTheyHaveRoomAndFitTheirRectangleWhereTheyHaveNot) {
    const Case cases[] = {
        // Room to spare: the full 1.3 times.
        {"roomy", "SETTINGS", {900, 300}, true, false, 1.25f, 1.35f},
        // Exactly as wide as the plain text needs (set below): shrinks back, not under its own size.
        {"tight", "SETTINGS", {0, 120}, false, false, 0.99f, 1.1f},
        // A label that may shrink but fits at its own size keeps that size.
        {"shrinking", "BEST", {0, 90}, false, true, 0.99f, 1.1f},
        // A wrapped button label whose one word would break at 1.3: kept whole on one line.
        {"one long word", "ACHIEVEMENTS", {0, 200}, true, false, 0.99f, 1.1f},
        // Several words grow onto more lines where the height allows it.
        {"wrapping words", "Drag the shape onto the marked cells", {700, 400}, true, false, 1.25f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s;
        EventSystem& es = *EventSystem::Current();
        if (!es.fonts().Available(true)) GTEST_SKIP() << "DejaVu Sans is not installed";
        RectTransform* rt = ui::CreateElement("Label", &s.canvasObject->transform());
        rt->SetFixed({0.5f, 0.5f}, c.box);
        auto* label = rt->gameObject().AddComponent<Text>();
        label->SetText(c.text);
        label->SetFontSize(60);
        label->SetBold(true);
        label->SetWrap(c.wrap);
        label->SetShrinkToFit(c.shrinkToFit);
        FakeBackend backend(1080, 1920);
        es.DrawAll(backend);
        const Vec2 plain = label->renderedSize();
        ASSERT_GT(plain.y, 0);
        if (c.box.x == 0) {
            rt->SetFixed({0.5f, 0.5f}, {plain.x + 2, c.box.y});
            es.DrawAll(backend);
        }
        const Vec2 box = rt->sizeDelta;

        es.textScale = 1.3f;
        es.DrawAll(backend);
        const Vec2 large = label->renderedSize();
        EXPECT_GE(large.y, plain.y * c.minGrowth);
        EXPECT_LE(large.y, plain.y * c.maxGrowth);
        EXPECT_LE(large.x, box.x + 1) << "wider than its rectangle";
        EXPECT_LE(large.y, box.y + 1) << "taller than its rectangle";

        // Back to the plain scale, the plain rendering.
        es.textScale = 1;
        es.DrawAll(backend);
        EXPECT_FLOAT_EQ(label->renderedSize().y, plain.y);
    }
}

TEST(UiTextScale, TheWidestWordIgnoresScriptsThatBreakAnywhere) {
    FontLibrary fonts;
    if (!fonts.Available(false)) GTEST_SKIP() << "DejaVu Sans is not installed";
    const int one = fonts.WidestWord({"ACHIEVEMENTS", 40});
    EXPECT_GT(one, 0);
    EXPECT_EQ(fonts.WidestWord({"GO ACHIEVEMENTS GO", 40}), one);
    EXPECT_EQ(fonts.WidestWord({"ACHIEVEMENTS\nGO", 40}), one);
    EXPECT_EQ(fonts.WidestWord({"成就成就成就成就", 40}), 0);
}

} // namespace
