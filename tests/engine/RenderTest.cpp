/*
 * Renders small scenes off screen and checks the pixels that come back. The fixture sets up an
 * engine and a camera, Make places an object with a renderer, and Frame steps once and copies the
 * picture into pixels, which At and AtPixel then read. Colours are therefore those of the last
 * Frame call, and a change to the scene shows only after another one. The tests cover the
 * gradient, lighting, draw order, blending, batching, textures and PNG files; the last one builds
 * its own engines to check that neither windowless mode needs a video driver.
 */
#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/BackgroundGradientRenderer.h"
#include "engine/render/BlockRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/PlateRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {
struct Rgba {
    int r, g, b, a;
};

// Ranges from 0 to 765 and leaves alpha out; used to compare how strongly faces are lit.
int Brightness(Rgba p) {
    return p.r + p.g + p.b;
}

// An off-screen engine of 200 x 200 pixels with a camera 10 units in front of the origin: 20 pixels
// per world unit, the origin at the centre of the frame.
struct RenderFixture : ::testing::Test {
    RenderFixture() : engine(Config()) {
        GameObject* o = GameObject::Create("Camera");
        o->transform().SetPosition({0, 0, -10});
        camera = o->AddComponent<Camera>();
        // Half the height of the view: 10 units over 200 pixels gives the 20 pixels per unit.
        camera->orthographicSize = 5;
        camera->backgroundColor = Color::Black();
    }
    // Static because the constructor calls it to build the engine member.
    static EngineConfig Config() {
        EngineConfig c;
        c.inMemorySettings = true;
        c.render = RenderMode::Offscreen;
        c.width = 200;
        c.height = 200;
        return c;
    }
    // Works for any renderer component with a color member. The object owns the component, so the
    // returned pointer must not be deleted.
    template <class R>
    R* Make(Vec3 position, Vec3 euler = {}, Vec3 scale = {1, 1, 1}, Color color = Color::White()) {
        GameObject* o = GameObject::Create("Thing");
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        o->transform().SetLocalScale(scale);
        R* r = o->AddComponent<R>();
        r->color = color;
        return r;
    }
    // A failed ASSERT leaves only this function, not the calling test, which would go on with the
    // older pixels.
    void Frame() {
        engine.Step(1.0f / 60);
        ASSERT_TRUE(engine.renderer().backend()->ReadPixels(pixels));
    }
    // The pixel under a world point.
    Rgba At(Vec3 world) const {
        // Screen y grows upwards while rows count from the top, hence the flip. World (0, 1, 0) is
        // at screen (100, 120) and so in row 80. The point must be inside the view, as the index
        // isn't checked.
        Vec3 s = camera->WorldToScreenPoint(world);
        return AtPixel(static_cast<int>(s.x), static_cast<int>(200 - s.y));
    }
    Rgba AtPixel(int x, int yFromTop) const {
        // Four bytes per pixel, rows from the top: x = 100 in row 50 starts at (50 * 200 + 100) *
        // 4 = 40400.
        size_t i = (static_cast<size_t>(yFromTop) * 200 + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    Engine engine;
    Camera* camera = nullptr;
    std::vector<std::uint8_t> pixels;
};

// Compares red, green and blue with some room for rounding; alpha is not looked at.
void ExpectColor(Rgba p, int r, int g, int b, int tolerance = 3) {
    EXPECT_NEAR(p.r, r, tolerance);
    EXPECT_NEAR(p.g, g, tolerance);
    EXPECT_NEAR(p.b, b, tolerance);
}

std::string TempPath(const char* name) {
    // The process id keeps test runs in parallel processes from sharing a file.
    return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + name)).string();
}
} // namespace

TEST_F(RenderFixture, GradientRunsThroughTheThreeGlobalColours) {
    Make<BackgroundGradientRenderer>({});
    Renderer& r = engine.renderer();
    r.SetGlobalColor("ColorTop", {1, 0, 0});
    r.SetGlobalColor("ColorCenter", {0, 1, 0});
    r.SetGlobalColor("ColorBottom", {0, 0, 1});
    EXPECT_EQ(r.GetGlobalColor("ColorCenter"), Color(0, 1, 0));
    // A name that was never set reads as white.
    EXPECT_EQ(r.GetGlobalColor("Unset"), Color::White());
    Frame();
    // From the top to the centre the colour changes by 255 over 100 rows, about 2.55 a row, so the
    // wider tolerance allows for roughly two rows.
    ExpectColor(AtPixel(100, 0), 255, 0, 0, 6);
    ExpectColor(AtPixel(100, 100), 0, 255, 0, 6);
    ExpectColor(AtPixel(100, 199), 0, 0, 255, 6);
    Rgba quarter = AtPixel(100, 50); // halfway between top and centre
    EXPECT_NEAR(quarter.r, 128, 8);
    EXPECT_NEAR(quarter.g, 128, 8);

    // Without an active gradient the frame is cleared to the camera's background colour.
    engine.world().FindObjectOfType<BackgroundGradientRenderer>()->SetEnabled(false);
    camera->backgroundColor = {0, 0, 0.5f};
    Frame();
    // Blue of 0.5 is 127.5 on the byte scale, which the tolerance covers whichever way it is
    // rounded.
    ExpectColor(AtPixel(100, 0), 0, 0, 128);
}

namespace {
// Passes everything on to the backend behind it and counts the clears.
class ClearCounter : public RenderBackend {
public:
    // Takes ownership of the real backend. From then on the renderer reaches it only through this
    // object, so a call that weren't forwarded would be lost from the picture.
    explicit ClearCounter(std::unique_ptr<RenderBackend> inner) : inner_(std::move(inner)) {}
    int clears = 0;
    int Width() const override { return inner_->Width(); }
    int Height() const override { return inner_->Height(); }
    void Clear(Color c) override {
        ++clears;
        inner_->Clear(c);
    }
    void DrawGeometry(const Vertex* v, int vc, const int* i, int ic, const Texture* t) override {
        inner_->DrawGeometry(v, vc, i, ic, t);
    }
    void FillRect(int x, int y, int w, int h, Color c) override { inner_->FillRect(x, y, w, h, c); }
    std::shared_ptr<Texture> CreateTexture(const std::uint8_t* rgba, int w, int h) override {
        return inner_->CreateTexture(rgba, w, h);
    }
    void SetClip(int x, int y, int w, int h) override { inner_->SetClip(x, y, w, h); }
    void Present() override { inner_->Present(); }
    bool ReadPixels(std::vector<std::uint8_t>& rgba) override { return inner_->ReadPixels(rgba); }
    bool SavePNG(const std::string& path) override { return inner_->SavePNG(path); }
    void Resize(int w, int h) override { inner_->Resize(w, h); }
    std::string Name() const override { return inner_->Name(); }

private:
    std::unique_ptr<RenderBackend> inner_;
};
} // namespace

TEST_F(RenderFixture, AFullScreenGradientIsNotClearedUnderAndFollowsItsColours) {
    ClearCounter* counter = nullptr;
    engine.renderer().WrapBackend([&](std::unique_ptr<RenderBackend> inner) {
        auto made = std::make_unique<ClearCounter>(std::move(inner));
        // Ownership goes to the renderer with the return, so this plain pointer is valid only as
        // long as the renderer keeps the wrapper.
        counter = made.get();
        return made;
    });
    auto* gradient = Make<BackgroundGradientRenderer>({});
    Renderer& r = engine.renderer();
    for (const char* name : {"ColorTop", "ColorCenter", "ColorBottom"})
        r.SetGlobalColor(name, {0, 1, 0});
    Make<BlockRenderer>({}, {50, 0, 45}, {4, 4, 4}, {0.8f, 0.6f, 0.4f});
    Frame();
    // The gradient covers the whole frame, so clearing beneath it would be wasted work.
    EXPECT_EQ(counter->clears, 0);
    ExpectColor(AtPixel(100, 0), 0, 255, 0);
    EXPECT_GT(AtPixel(100, 100).r, 100); // the block over it

    // New colours show in the next frame.
    r.SetGlobalColor("ColorTop", {1, 0, 0});
    // A gradient kept from the first frame would still show green at the top.
    Frame();
    ExpectColor(AtPixel(100, 0), 255, 0, 0, 6);

    // Without it the frame is cleared again, once.
    gradient->SetEnabled(false);
    Frame();
    // The counter runs on across frames: still 0 after two with the gradient, then 1 after the
    // first without it.
    EXPECT_EQ(counter->clears, 1);
    ExpectColor(AtPixel(0, 0), 0, 0, 0);
}

TEST_F(RenderFixture, TiltedBlockHasALitTopAndDarkerSides) {
    // Turned like a board cell: a quarter diagonal about z, tilted about x; the top is local -z.
    BlockRenderer* block = Make<BlockRenderer>({}, {50, 0, 45}, {4, 4, 4}, {0.8f, 0.6f, 0.4f});
    Frame();
    const Transform& t = block->transform();
    // The three points are face centres of the unit cube in local space, so they follow the
    // block's turn and scale to the right pixels.
    Rgba top = At(t.TransformPoint({0, 0, -0.5f}));
    Rgba left = At(t.TransformPoint({-0.5f, 0, 0}));
    Rgba right = At(t.TransformPoint({0, -0.5f, 0}));
    EXPECT_GT(Brightness(top), Brightness(left) + 30);
    EXPECT_GT(Brightness(top), Brightness(right) + 30);
    EXPECT_NE(Brightness(left), Brightness(right)); // the two sides read as different faces
    // Every face keeps the material's hue: red > green > blue.
    for (Rgba p : {top, left, right}) {
        EXPECT_GT(p.r, p.g);
        EXPECT_GT(p.g, p.b);
    }
    ExpectColor(AtPixel(0, 0), 0, 0, 0); // outside the block: background
}

TEST_F(RenderFixture, PlateShowsItsColourExactlyAndBlocksOnItDrawAbove) {
    GameObject* cell = GameObject::Create("Cell");
    cell->transform().SetEulerAngles({50, 0, 45});
    cell->transform().SetLocalScale({3, 3, 3});
    PlateRenderer* plate = cell->AddComponent<PlateRenderer>();
    plate->color = {0.2f, 0.4f, 0.8f};
    // Spread evenly around the plate's own plane, so the front face is at local z = -0.05, the
    // depth used for the sample below.
    plate->thickness = 0.1f;
    // A small block in front of the plate's centre.
    GameObject* blockObject = GameObject::Create("Block", &cell->transform());
    // The block is 0.3 deep around z = -0.2, so it reaches from -0.35 to -0.05 and rests on the
    // plate's front face.
    blockObject->transform().SetLocalPosition({0.3f, 0.3f, -0.2f});
    blockObject->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    blockObject->AddComponent<BlockRenderer>()->color = {1, 1, 0};
    Frame();
    // The plate's colour comes through unlit: 0.2, 0.4 and 0.8 of 255 are 51, 102 and 204. The
    // sample is at the corner opposite the block.
    ExpectColor(At(cell->transform().TransformPoint({-0.3f, -0.3f, -0.05f})), 51, 102, 204);
    Rgba onBlock = At(blockObject->transform().TransformPoint({0, 0, -0.5f}));
    EXPECT_GT(onBlock.r, 200);
    EXPECT_LT(onBlock.b, 30);
}

TEST_F(RenderFixture, NearerDrawsOverFartherUnlessSortingOrderSaysOtherwise) {
    BlockRenderer* farBlock = Make<BlockRenderer>({0, 0, 2}, {}, {4, 4, 1}, {1, 0, 0});
    // The far block covers x from -2 to 2 and the near one from -1 to 3. So x = 0.5 lies in both,
    // and x = -1.5 shows the far one alone.
    BlockRenderer* nearBlock = Make<BlockRenderer>({1, 0, -2}, {}, {4, 4, 1}, {0, 1, 0});
    Frame();
    Rgba overlap = At({0.5f, 0, 0});
    EXPECT_GT(overlap.g, 100);
    EXPECT_EQ(overlap.r, 0);
    EXPECT_GT(At({-1.5f, 0, 0}).r, 100); // the far block shows beside the near one

    // A dragged shape lifted above the board: a higher order draws on top even from behind.
    farBlock->sortingOrder = 5;
    Frame();
    overlap = At({0.5f, 0, 0});
    EXPECT_GT(overlap.r, 100);
    EXPECT_EQ(overlap.g, 0);
    (void)nearBlock;
}

TEST_F(RenderFixture, TranslucentBlocksBlendAndHiddenOnesDoNotDraw) {
    camera->backgroundColor = {0, 0, 1};
    BlockRenderer* ghost = Make<BlockRenderer>({-2, 0, 0}, {}, {2, 2, 2}, {1, 1, 1, 0.2f});
    BlockRenderer* hidden = Make<BlockRenderer>({2, 0, 0}, {}, {2, 2, 2}, {1, 0, 0});
    hidden->gameObject().SetActive(false);
    Frame();
    // With alpha 0.2, white adds at most 0.2 * 255 = 51 to red, less after lighting, while the
    // background keeps 0.8 * 255 = 204 of its blue.
    Rgba p = At(ghost->transform().position());
    // One fifth of the lit front face over four fifths of the blue background.
    EXPECT_GT(p.r, 20);
    EXPECT_LT(p.r, 60);
    EXPECT_GT(p.b, 200);
    ExpectColor(At(hidden->transform().position()), 0, 0, 255);
    // Counts only what was drawn: the translucent block, not the one on the inactive object.
    EXPECT_EQ(engine.renderer().lastFrame().renderers, 1);
}

TEST_F(RenderFixture, PlainGeometryIsOneBatchAndTexturesSplitIt) {
    Make<BackgroundGradientRenderer>({});
    for (int i = 0; i < 20; ++i)
        Make<BlockRenderer>({static_cast<float>(i % 5) - 2, static_cast<float>(i / 5), 0});
    Frame();
    EXPECT_EQ(engine.renderer().lastFrame().drawCalls, 1);
    // The gradient and the 20 blocks, all drawn in the single call checked above.
    EXPECT_EQ(engine.renderer().lastFrame().renderers, 21);

    // A picture in the middle of the depth order needs a call of its own, and the blocks behind and
    // in front of it one each.
    const std::uint8_t red[4] = {255, 0, 0, 255};
    // At z = 0.25 the sprite falls between the block added at z = 5 and the 20 blocks at z = 0.
    // The calls are the gradient with the far block, then the sprite, then the rest.
    SpriteRenderer* sprite = Make<SpriteRenderer>({0, 0, 0.25f}, {}, {2, 2, 1});
    sprite->sprite = engine.renderer().backend()->CreateTexture(red, 1, 1);
    Make<BlockRenderer>({0, 0, 5});
    Frame();
    EXPECT_EQ(engine.renderer().lastFrame().drawCalls, 3);
}

TEST_F(RenderFixture, SpriteShowsItsLoadedPictureTinted) {
    // A 2x2 picture: left column red, right column green.
    std::vector<std::uint8_t> picture = {255, 0, 0, 255, 0, 255, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255};
    std::string path = TempPath("-sprite.png");
    ASSERT_TRUE(SavePng(path, picture, 2, 2));
    auto texture = engine.renderer().LoadTexture(path);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 2);
    // Comparing the pointers shows that the second load returned the same texture and not an equal
    // copy.
    EXPECT_EQ(engine.renderer().LoadTexture(path), texture); // cached

    SpriteRenderer* sprite = Make<SpriteRenderer>({}, {}, {4, 4, 1});
    sprite->sprite = texture;
    Frame();
    // The sprite is 4 units wide, so each picture column covers 2 of them and x = -1 and x = 1 are
    // the column centres, away from the seam.
    ExpectColor(At({-1, 0, 0}), 255, 0, 0);
    ExpectColor(At({1, 0, 0}), 0, 255, 0);
    sprite->color = {0.5f, 0.5f, 0.5f};
    Frame();
    // The tint multiplies the picture: 255 * 0.5 is about 128.
    ExpectColor(At({-1, 0, 0}), 128, 0, 0);
    std::filesystem::remove(path);

    LogCapture log;
    // A missing file yields no texture and a warning, and the engine carries on.
    EXPECT_EQ(engine.renderer().LoadTexture(TempPath("-missing.png")), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not load the picture"));
}

TEST_F(RenderFixture, ScreenshotIsALoadablePngOfTheLastFrame) {
    Make<BlockRenderer>({}, {}, {3, 3, 3}, {0, 1, 0});
    int overlayCalls = 0;
    // The drawer receives the backend itself, so its vertices are in pixels from the top left and
    // not in world units.
    engine.renderer().SetOverlayDrawer([&](RenderBackend& backend) {
        ++overlayCalls;
        // The overlay draws after the world: a white square over the block's corner.
        const Vertex v[4] = {{{90, 90}, Color::White(), {}},
                             {{110, 90}, Color::White(), {}},
                             {{110, 110}, Color::White(), {}},
                             {{90, 110}, Color::White(), {}}};
        // Two triangles that share the diagonal from corner 0 to corner 2 make up the square.
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        backend.DrawGeometry(v, 4, idx, 6);
    });
    Frame();
    EXPECT_EQ(overlayCalls, 1);
    // The green block covers the centre as well, so white here means that the overlay was drawn
    // after it.
    ExpectColor(AtPixel(100, 100), 255, 255, 255);

    std::string path = TempPath("-shot.png");
    ASSERT_TRUE(engine.renderer().SaveScreenshot(path));
    std::vector<std::uint8_t> loaded;
    int w = 0, h = 0;
    ASSERT_TRUE(LoadPng(path, loaded, w, h));
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 200);
    // PNG loses nothing, so the file must match byte for byte. This holds because no frame was
    // stepped between reading the pixels and saving.
    EXPECT_EQ(loaded, pixels);
    std::filesystem::remove(path);

    std::string error;
    EXPECT_FALSE(LoadPng(TempPath("-nothing.png"), loaded, w, h, &error));
    EXPECT_FALSE(error.empty());
    // A 2 x 2 picture needs 16 bytes and gets 3; the message has to name the size.
    EXPECT_FALSE(SavePng(path, {1, 2, 3}, 2, 2, &error));
    EXPECT_NE(error.find("2x2"), std::string::npos);
    // Pixels that stop coming part-way through leave no file behind.
    error.clear();
    // The source gives up when asked for rows from 64 on, after earlier bands of the 100 have been
    // delivered. The rows are left unfilled, since their content doesn't matter here.
    EXPECT_FALSE(SavePngRows(
        path, 4, 100, [](int firstRow, int, std::uint8_t*) { return firstRow < 64; }, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(RenderBackends, NullAndOffscreenNeedNoVideoDriver) {
    // A driver that does not exist: anything that opened SDL's video would fail.
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards previous only tells
    // whether the variable was set at all.
    std::string saved = previous ? previous : "";
    ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    for (RenderMode mode : {RenderMode::Null, RenderMode::Offscreen}) {
        EngineConfig c;
        c.inMemorySettings = true;
        c.render = mode;
        c.width = 64;
        c.height = 32;
        // Lives for one pass of the loop, so the first engine is gone before the second starts.
        Engine e(c);
        GameObject::Create("Block")->AddComponent<BlockRenderer>();
        e.Step(0.016f);
        RenderBackend* backend = e.renderer().backend();
        EXPECT_EQ(backend->Width(), 64);
        EXPECT_EQ(backend->Height(), 32);
        std::vector<std::uint8_t> rgba;
        // Only the off-screen backend has pixels to give; the null one returns false.
        EXPECT_EQ(backend->ReadPixels(rgba), mode == RenderMode::Offscreen);
        if (mode == RenderMode::Null) {
            LogCapture log;
            EXPECT_FALSE(e.renderer().SaveScreenshot("shot.png"));
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "null renderer keeps no pixels"));
            // The null backend accepts missing pixel data and still remembers the size, so code
            // that lays things out by texture size keeps working.
            auto texture = backend->CreateTexture(nullptr, 3, 4);
            ASSERT_TRUE(texture);
            EXPECT_EQ(texture->Height(), 4);
        }
    }
    // Puts the environment back for tests that run later in this process. A variable that was
    // unset is removed again instead of being left empty.
    if (previous)
        ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_VIDEODRIVER");
}
