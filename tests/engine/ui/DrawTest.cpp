#include "FakeBackend.h"
#include "UiTestScene.h"

#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;
using uitest::FakeBackend;
using uitest::UiScene;

namespace {

// Every vertex drawn, across all calls.
std::vector<Vertex> AllVertices(const FakeBackend& b) {
    std::vector<Vertex> out;
    for (const auto& d : b.draws)
        out.insert(out.end(), d.vertices.begin(), d.vertices.end());
    return out;
}

int CoveredPixels(const uitest::FakeTexture& t) {
    int n = 0;
    for (size_t i = 3; i < t.pixels.size(); i += 4)
        n += t.pixels[i] > 0;
    return n;
}

} // namespace

TEST(UiDraw, ImagesBecomeQuadsInBackendPixelsWithGroupAlpha) {
    UiScene s(540, 960); // half the reference size: half a pixel per canvas unit
    Image* img = s.Panel("Panel", {540, 1820}, {200, 100}); // near the top of the canvas
    img->color = {1, 0, 0, 0.8f};
    auto* group = s.canvasObject->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    FakeBackend backend(540, 960);
    EventSystem::Current()->DrawAll(backend);

    auto v = AllVertices(backend);
    ASSERT_EQ(v.size(), 4u);
    // Canvas (440..640, 1770..1870) -> pixels x 220..320, y from the top 960-935=25 .. 960-885=75,
    // from the top-left corner on screen.
    EXPECT_NEAR(v[0].position.x, 220, 1e-3f);
    EXPECT_NEAR(v[0].position.y, 25, 1e-3f);
    EXPECT_NEAR(v[2].position.x, 320, 1e-3f);
    EXPECT_NEAR(v[2].position.y, 75, 1e-3f);
    EXPECT_NEAR(v[0].color.a, 0.4f, 1e-5f);

    // Hidden objects and fully transparent groups draw nothing.
    backend.draws.clear();
    group->alpha = 0;
    EventSystem::Current()->DrawAll(backend);
    img->gameObject().SetActive(false);
    group->alpha = 1;
    EventSystem::Current()->DrawAll(backend);
    EXPECT_TRUE(backend.draws.empty());
}

// SDL's software renderer fills or blits two triangles as one rectangle only when their corners come
// as top-left, top-right, bottom-right, bottom-left on screen, split along the diagonal from the
// top-left to the bottom-right corner; any other order is filled triangle by triangle.
::testing::AssertionResult IsScreenRectangle(const uitest::DrawCall& d, size_t quad) {
    const int base = static_cast<int>(quad * 4);
    const std::vector<int> expected{base, base + 1, base + 2, base, base + 2, base + 3};
    if (!std::equal(expected.begin(), expected.end(), d.indices.begin() + static_cast<long>(quad * 6)))
        return ::testing::AssertionFailure() << "quad " << quad << " is not split along its 0-2 diagonal";
    const Vertex* v = &d.vertices[quad * 4];
    Vec2 tl = v[0].position, br = v[2].position;
    bool corners =
        tl.x < br.x && tl.y < br.y && v[1].position == Vec2(br.x, tl.y) && v[3].position == Vec2(tl.x, br.y);
    if (!corners)
        return ::testing::AssertionFailure() << "quad " << quad << " starts at " << v[0].position.x << ","
                                             << v[0].position.y << ", not at its top-left corner";
    return ::testing::AssertionSuccess();
}

TEST(UiDraw, AxisAlignedQuadsReachTheBackendInTheOrderTheSoftwareRendererBlits) {
    UiScene s(540, 960);
    s.Panel("Plain", {200, 200}, {100, 60})->color = {0, 1, 0, 0.5f};
    Image* mirrored = s.Panel("Mirrored", {600, 600}, {80, 40});
    mirrored->sprite = Sprite::FromPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    mirrored->transform().SetLocalScale({-1, 1, 1});
    RectTransform* rt = ui::CreateElement("Label", &s.canvasObject->transform());
    rt->SetFixed({0.5f, 0.5f}, {600, 200});
    auto* label = rt->gameObject().AddComponent<Text>();
    label->SetText("Score 120");
    label->SetFontSize(60);
    Image* turned = s.Panel("Turned", {300, 1500}, {100, 100});
    turned->transform().SetLocalEulerAngles({0, 0, 30});
    FakeBackend backend(540, 960);
    EventSystem::Current()->DrawAll(backend);

    ASSERT_GE(backend.draws.size(), 2u);
    EXPECT_TRUE(IsScreenRectangle(backend.draws[0], 0)) << "plain panel";
    ASSERT_EQ(backend.draws[1].vertices.size(), 4u);
    EXPECT_TRUE(IsScreenRectangle(backend.draws[1], 0)) << "mirrored sprite";
    // The mirrored sprite's texture still runs right to left on screen: its corners kept their uvs.
    EXPECT_EQ(backend.draws[1].vertices[0].uv, Vec2(1, 0));
    EXPECT_EQ(backend.draws[1].vertices[2].uv, Vec2(0, 1));
    if (EventSystem::Current()->fonts().Available(false)) {
        ASSERT_EQ(backend.draws.size(), 4u);
        const uitest::DrawCall& text = backend.draws[2];
        EXPECT_TRUE(IsScreenRectangle(text, 0)) << "text";
        // Whole pixels of the texture's own size, so the glyphs are copied one to one.
        const auto* glyphs = static_cast<const uitest::FakeTexture*>(text.texture);
        EXPECT_EQ(text.vertices[2].position - text.vertices[0].position,
                  Vec2(static_cast<float>(glyphs->w), static_cast<float>(glyphs->h)));
        EXPECT_EQ(text.vertices[0].position.x, std::round(text.vertices[0].position.x));
    }
    // A turned panel is no rectangle on screen; it is drawn as two triangles all the same.
    EXPECT_FALSE(IsScreenRectangle(backend.draws.back(), 0));
    EXPECT_EQ(backend.draws.back().indices.size(), 6u);
}

TEST(UiDraw, SortOrderAndHierarchyDecideWhatIsDrawnOnTop) {
    UiScene s;
    GameObject* popupCanvas = GameObject::Create("PopupCanvas");
    popupCanvas->AddComponent<Canvas>()->sortOrder = 5;
    s.Panel("OnPopup", {540, 960}, {10, 10}, &popupCanvas->transform())->color = {0, 0, 1, 1};
    Image* back = s.Panel("Back", {540, 960}, {10, 10});
    back->color = {1, 0, 0, 1};
    s.Panel("Front", {0, 0}, {10, 10}, &back->transform())->color = {0, 1, 0, 1};
    FakeBackend backend(1080, 1920);
    EventSystem::Current()->DrawAll(backend);
    auto v = AllVertices(backend);
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].color, (Color{1, 0, 0, 1})); // parent first
    EXPECT_EQ(v[4].color, (Color{0, 1, 0, 1})); // then its child
    EXPECT_EQ(v[8].color, (Color{0, 0, 1, 1})); // the higher canvas last
    EXPECT_EQ(backend.draws.size(), 1u) << "untextured quads share one call";
}

TEST(UiDraw, MasksClipTheirChildren) {
    UiScene s;
    Image* viewport = s.Panel("Viewport", {540, 960}, {200, 100});
    viewport->gameObject().AddComponent<RectMask>();
    Image* sprite = s.Panel("Row", {0, 0}, {300, 300}, &viewport->transform());
    sprite->sprite = Sprite::FromPixels(1, 1, {255, 255, 255, 255});
    FakeBackend backend(1080, 1920);
    EventSystem::Current()->DrawAll(backend);
    ASSERT_EQ(backend.draws.size(), 2u); // the viewport, then the textured row under the clip
    EXPECT_EQ(backend.draws[0].clip[2], 0);
    const int expected[4] = {440, 910, 200, 100};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(backend.draws[1].clip[i], expected[i]);
    EXPECT_NE(backend.draws[1].texture, nullptr);
    EXPECT_EQ(backend.textures.size(), 1u);
    EventSystem::Current()->DrawAll(backend);
    EXPECT_EQ(backend.textures.size(), 1u) << "the sprite's texture is made once";
}

TEST(UiDraw, FillAmountDrawsPartOfTheImage) {
    UiScene s;
    Image* img = s.Panel("Cooldown", {540, 960}, {200, 200});
    FakeBackend backend(1080, 1920);
    auto drawn = [&] {
        backend.draws.clear();
        EventSystem::Current()->DrawAll(backend);
        return AllVertices(backend);
    };
    img->fillMethod = FillMethod::Horizontal;
    img->fillAmount = 0.25f;
    auto v = drawn();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 50, 1e-3f);
    EXPECT_NEAR(v[1].uv.x, 0.25f, 1e-5f);

    // A radial fill of a quarter runs from the top clockwise to the right edge's middle:
    // centre, top middle, top-right corner, right middle.
    img->fillMethod = FillMethod::Radial360;
    v = drawn();
    ASSERT_EQ(v.size(), 4u);
    const Vec2 expected[4] = {{540, 960}, {540, 860}, {640, 860}, {640, 960}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(v[static_cast<size_t>(i)].position.x, expected[i].x, 1e-2f) << i;
        EXPECT_NEAR(v[static_cast<size_t>(i)].position.y, expected[i].y, 1e-2f) << i;
    }
    img->fillAmount = 0;
    EXPECT_TRUE(drawn().empty());

    // Rounded corners keep the outline inside the rectangle and away from its corners.
    img->fillMethod = FillMethod::None;
    img->cornerRadius = 20;
    v = drawn();
    ASSERT_GT(v.size(), 4u);
    for (const Vertex& p : v) {
        EXPECT_TRUE(p.position.x >= 440 - 1e-3f && p.position.x <= 640 + 1e-3f);
        EXPECT_TRUE(p.position.y >= 860 - 1e-3f && p.position.y <= 1060 + 1e-3f);
        for (Vec2 corner : {Vec2{440, 860}, Vec2{640, 860}, Vec2{440, 1060}, Vec2{640, 1060}})
            EXPECT_GT(Vec2::Distance(p.position, corner), 5);
    }
}

TEST(UiText, RendersGlyphsOnceUntilTheTextChanges) {
    UiScene s;
    RectTransform* rt = ui::CreateElement("ScoreText", &s.canvasObject->transform());
    rt->SetFixed({0.5f, 0.5f}, {600, 200});
    auto* label = rt->gameObject().AddComponent<Text>();
    label->SetText("12345");
    label->SetFontSize(80);
    FakeBackend backend(1080, 1920);
    EventSystem& es = *EventSystem::Current();
    if (!es.fonts().Available(false)) GTEST_SKIP() << "DejaVu Sans is not installed";

    es.DrawAll(backend);
    ASSERT_EQ(backend.textures.size(), 1u);
    EXPECT_GT(CoveredPixels(*backend.textures[0]), 100) << "the glyphs left marks";
    EXPECT_GT(label->renderedSize().x, 100);
    EXPECT_LT(label->renderedSize().x, 600);

    // Frames with nothing changed, or only the colour, reuse the texture.
    label->color = {1, 0, 0, 1};
    label->SetText("12345");
    es.DrawAll(backend);
    es.DrawAll(backend);
    EXPECT_EQ(label->rasterizeCount(), 1);
    EXPECT_EQ(backend.textures.size(), 1u);
    EXPECT_EQ(backend.draws.back().vertices[0].color, (Color{1, 0, 0, 1}));

    label->SetText("12346");
    es.DrawAll(backend);
    label->SetBold(true);
    es.DrawAll(backend);
    EXPECT_EQ(label->rasterizeCount(), 3);

    // An outline is a second, larger texture drawn before the glyphs.
    label->SetOutlineWidth(4);
    backend.draws.clear();
    es.DrawAll(backend);
    ASSERT_EQ(backend.draws.size(), 2u);
    auto* outlined = static_cast<const uitest::FakeTexture*>(backend.draws[0].texture);
    auto* plain = static_cast<const uitest::FakeTexture*>(backend.draws[1].texture);
    EXPECT_EQ(outlined->w, plain->w + 8);
}

TEST(UiText, WrapsWithinItsRectAndTellsWhenTheFontIsMissing) {
    UiScene s;
    RectTransform* rt = ui::CreateElement("Message", &s.canvasObject->transform());
    rt->SetFixed({0.5f, 0.5f}, {300, 400});
    auto* label = rt->gameObject().AddComponent<Text>();
    label->SetFontSize(40);
    label->SetText("The quick brown fox jumps over the lazy dog");
    FakeBackend backend(1080, 1920);
    if (!EventSystem::Current()->fonts().Available(false)) GTEST_SKIP() << "DejaVu Sans is not installed";
    EventSystem::Current()->DrawAll(backend);
    EXPECT_LE(label->renderedSize().x, 300);
    EXPECT_GT(label->renderedSize().y, 80) << "more than one line";

    LogCapture log;
    FontLibrary missing("no-such-font.ttf", "no-such-bold.ttf");
    TextBitmap bmp;
    EXPECT_FALSE(missing.Rasterize({"hello", 20}, bmp));
    EXPECT_FALSE(missing.Rasterize({"hello", 30}, bmp));
    EXPECT_EQ(bmp.width, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "reported once";
    EXPECT_TRUE(log.Contains("no-such-font.ttf"));
}

TEST(UiDraw, CanvasesDrawOverTheWorldOnTheOffscreenRenderer) {
    EngineConfig c = uitest::Config(270, 480);
    c.render = RenderMode::Offscreen;
    Engine e(c);
    GameObject* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    RectTransform* panel = ui::CreateElement("Panel", &canvasObj->transform());
    panel->SetFixed({0.5f, 0.5f}, {800, 400}); // 200x100 pixels at a quarter of the reference size
    panel->gameObject().AddComponent<Image>()->color = {1, 0, 0, 1};
    RectTransform* label = ui::CreateElement("Label", &panel->transform());
    label->Stretch();
    auto* text = label->gameObject().AddComponent<Text>();
    text->SetText("TESSARA");
    text->SetFontSize(160);
    text->SetBold(true);
    e.Step(1.0f / 60);

    std::vector<std::uint8_t> px;
    ASSERT_TRUE(e.renderer().backend()->ReadPixels(px));
    auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * 270 + static_cast<size_t>(x)) * 4]; };
    const std::uint8_t* corner = at(40, 200); // inside the panel, left of the text
    EXPECT_GT(corner[0], 200);
    EXPECT_LT(corner[1], 50);
    int white = 0;
    for (int y = 190; y < 290; ++y)
        for (int x = 35; x < 235; ++x)
            white += at(x, y)[1] > 200;
    if (EventSystem::Current()->fonts().Available(true)) {
        EXPECT_GT(white, 50) << "the label's glyphs are drawn";
    }

    // The saved frame reads back as a sprite with the same pixels; a missing file is reported.
    std::string file = e.config().dataDir + "/frame.png";
    ASSERT_TRUE(e.renderer().SaveScreenshot(file));
    auto sprite = Sprite::Load(file);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width(), 270);
    EXPECT_EQ(sprite->height(), 480);
    EXPECT_GT(sprite->pixels()[(200 * 270 + 40) * 4], 200);
    LogCapture log;
    EXPECT_FALSE(panel->gameObject().GetComponent<Image>()->LoadSprite(e.config().dataDir + "/missing.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "missing.png"));
}
