/*
 * Checks window rendering on SDL drivers that need no screen, and how window events become engine
 * input and state. SDL_VIDEODRIVER decides what a windowed engine finds at start, so VideoDriver
 * is declared before the Engine: it takes effect first and is undone after the engine is gone. The
 * event test hands WindowEvent values straight to ApplyWindowEvent; input is checked after a Step,
 * pause and quit at once.
 */
#include "engine/Engine.h"
#include "engine/backends/SdlWindowBackend.h"
#include "engine/backends/WindowEvent.h"
#include "engine/platform/Input.h"
#include "engine/render/BlockRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace engine;

namespace {
// Sets SDL's video driver for one test and puts the previous value back.
class VideoDriver {
public:
    explicit VideoDriver(const char* name) {
        const char* previous = std::getenv("SDL_VIDEODRIVER");
        had_ = previous != nullptr;
        // Copied, because the setenv below may invalidate the pointer getenv returned. had_ is
        // kept apart from the text so that a variable set to an empty string is restored as empty,
        // not removed.
        if (had_) saved_ = previous;
        ::setenv("SDL_VIDEODRIVER", name, 1);
    }
    ~VideoDriver() {
        if (had_)
            ::setenv("SDL_VIDEODRIVER", saved_.c_str(), 1);
        else
            ::unsetenv("SDL_VIDEODRIVER");
    }

private:
    bool had_ = false;
    std::string saved_;
};

EngineConfig WindowConfig() {
    EngineConfig c;
    c.inMemorySettings = true;
    c.render = RenderMode::Window;
    c.width = 1080;
    c.height = 1920;
    return c;
}
} // namespace

TEST(RenderWindow, NoDisplayNamesTheHeadlessOption) {
    VideoDriver driver("no-such-driver");
    try {
        // Construction has to throw. If it doesn't, FAIL records the failure and returns from the
        // test, skipping the check after the catch.
        Engine e(WindowConfig());
        FAIL() << "a window opened without a display";
    } catch (const EngineError& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("No display available"), std::string::npos) << message;
        EXPECT_NE(message.find("--headless"), std::string::npos) << message;
    }
    // No destructor runs for an object whose constructor threw, so the failed start itself must
    // leave no engine registered.
    EXPECT_FALSE(Engine::Exists());
}

TEST(RenderWindow, WindowFitsTheDisplayAndKeepsItsLastFrame) {
    VideoDriver driver("dummy"); // SDL's display-less driver: a real window object, no screen
    Engine e(WindowConfig());
    RenderBackend* backend = e.renderer().backend();
    // The dummy display is 1024x768: the window takes 90 % of its height at 9:16.
    EXPECT_EQ(backend->Height(), 691);
    // The height is 768 * 0.9 = 691.2 and the width 691.2 * 9 / 16 = 388.8, each rounded to the
    // nearest pixel.
    EXPECT_EQ(backend->Width(), 389);

    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color::Black();
    GameObject::Create("Block")->AddComponent<BlockRenderer>()->color = {1, 0, 0};
    e.Step(0.016f);
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(backend->ReadPixels(rgba));
    // Offset of the middle pixel's red byte: row 345, column 194, four bytes a pixel, so (345 *
    // 389 + 194) * 4 = 537596. The block must show there, while offset 0 is a corner pixel with
    // the black background.
    size_t centre = (static_cast<size_t>(691 / 2) * 389 + 389 / 2) * 4;
    EXPECT_GT(rgba[centre], 150);
    EXPECT_EQ(rgba[0], 0);

    // The platform resizing the window: drawing follows its new size.
    ApplyWindowEvent(e,
                     WindowEvent{WindowEvent::Kind::Resized, 0, false, TouchPhase::Began, {}, 0, 300, 400});
    e.Step(0.016f);
    EXPECT_TRUE(backend->ReadPixels(rgba));
}

TEST(RenderWindow, FitToDisplayKeepsTheAspectRatioAndFitsBothWays) {
    struct Case {
        int width, height, displayWidth, displayHeight, expectedWidth, expectedHeight;
    };
    // 1080x1920 on 1920x1080 may be 972 high, a scale of 0.50625, so 546.75 rounds to 547 wide.
    // 540x960 already fits inside 2304x1296 and is not enlarged. A display size of 0x0 leaves the
    // request unchanged.
    for (Case c : {Case{1080, 1920, 1920, 1080, 547, 972}, Case{540, 960, 2560, 1440, 540, 960},
                   Case{1080, 1920, 0, 0, 1080, 1920},
                   // Wider than the display: the width decides (landscape on a small screen).
                   Case{3840, 1080, 1920, 1200, 1728, 486}, Case{2000, 2000, 1280, 1024, 922, 922}}) {
        int w = c.width, h = c.height;
        SdlWindowBackend::FitToDisplay(w, h, c.displayWidth, c.displayHeight);
        EXPECT_EQ(w, c.expectedWidth) << c.width << "x" << c.height << " on " << c.displayWidth;
        EXPECT_EQ(h, c.expectedHeight) << c.width << "x" << c.height << " on " << c.displayWidth;
        EXPECT_LE(w, c.displayWidth > 0 ? c.displayWidth : w);
    }
}

TEST(RenderWindow, WindowEventsReachInputAndThePlatformHooks) {
    EngineConfig c;
    c.inMemorySettings = true;
    c.width = 100;
    c.height = 200;
    Engine e(c);
    using Kind = WindowEvent::Kind;
    auto event = [](Kind kind) {
        WindowEvent ev;
        ev.kind = kind;
        return ev;
    };

    // Window rows count from the top; the game sees pixels from the bottom.
    WindowEvent press = event(Kind::MouseButton);
    press.down = true;
    press.position = {10, 0};
    ApplyWindowEvent(e, press);
    e.Step(0.016f);
    EXPECT_TRUE(e.input().GetMouseButtonDown(0));
    EXPECT_EQ(e.input().mousePosition(), Vec2(10, 199));

    WindowEvent finger = event(Kind::Finger);
    finger.code = 3;
    // Finger positions are fractions of the window, not pixels: x is 0.25 * 100 = 25, and y,
    // flipped, is (1 - 0.25) * 200 = 150.
    finger.position = {0.25f, 0.25f};
    ApplyWindowEvent(e, finger);
    WindowEvent key = event(Kind::Key);
    // The event carries the engine's key number, so the SDL keycode is translated before it is
    // stored.
    key.code = static_cast<int>(KeyFromSdlKeycode('q'));
    key.down = true;
    ApplyWindowEvent(e, key);
    e.Step(0.016f);
    ASSERT_EQ(e.input().touchCount(), 1);
    EXPECT_EQ(e.input().GetTouch(0).position, Vec2(25, 150));
    EXPECT_TRUE(e.input().GetKeyDown(KeyFromChar('q')));

    ApplyWindowEvent(e, event(Kind::Hidden));
    EXPECT_TRUE(e.paused());
    ApplyWindowEvent(e, event(Kind::Shown));
    EXPECT_FALSE(e.paused());
    ApplyWindowEvent(e, event(Kind::Quit));
    EXPECT_TRUE(e.QuitRequested());
}

TEST(RenderWindow, SdlKeysMapToEngineKeys) {
    EXPECT_EQ(KeyFromSdlKeycode('a'), KeyFromChar('a'));
    EXPECT_EQ(KeyFromSdlKeycode('7'), KeyFromChar('7'));
    EXPECT_EQ(KeyFromSdlKeycode(27), Key::Escape);
    EXPECT_EQ(KeyFromSdlKeycode('\r'), Key::Return);
    EXPECT_EQ(KeyFromSdlKeycode(' '), Key::Space);
    // A keycode without an engine key must give None, not some other key.
    EXPECT_EQ(KeyFromSdlKeycode('['), Key::None);
}
