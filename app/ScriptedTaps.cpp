/*
 * Replays a list of timed taps and key presses through the engine's input. Parse turns one text
 * into an entry, and Update counts its own calls and plays the entries whose frame matches. A tap
 * spans two updates: a press in one and, at the start of the next, a release at the same point.
 * Targets are looked up when their frame comes, so they need not exist earlier.
 */
#include "app/ScriptedTaps.h"

#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQueries.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace tessara {

namespace {

// A key by its name: one printable character ("w", "1") or one of the named keys.
std::optional<engine::Key> KeyNamed(const std::string& name) {
    // Letters are lowered, so "W" and "w" name the same key; a blank is refused here and goes by
    // "Space".
    if (name.size() == 1 && name[0] > ' ' && name[0] < 127)
        return engine::KeyFromChar(static_cast<char>(std::tolower(static_cast<unsigned char>(name[0]))));
    const struct {
        const char* name;
        engine::Key key;
    } named[] = {
        {"F12", engine::Key::F12},     {"Escape", engine::Key::Escape}, {"Return", engine::Key::Return},
        {"Space", engine::Key::Space}, {"Tab", engine::Key::Tab},       {"Left", engine::Key::Left},
        {"Right", engine::Key::Right}, {"Up", engine::Key::Up},         {"Down", engine::Key::Down}};
    for (const auto& entry : named)
        if (name == entry.name) return entry.key;
    return std::nullopt;
}

// Where a tap on the object lands: the middle of a UI element, or a world object's own point (a tray
// slot, a board cell) as the main camera shows it.
engine::Vec2 ScreenPointOf(const engine::GameObject& object) {
    if (object.GetComponent<engine::RectTransform>()) return engine::ui::ScreenCenter(object);
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->WorldToScreenPoint(object.transform().position()).xy() : engine::Vec2{};
}

} // namespace

bool ScriptedTaps::Parse(const std::string& text, Tap& tap) {
    // The last @ splits the text, so a name may hold one itself: "a@b@12" gives the name "a@b" and
    // frame 12.
    const std::size_t at = text.rfind('@');
    if (at == std::string::npos || at == 0) return false;
    const char* first = text.data() + at + 1;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, tap.frame);
    // The whole rest must be a number: "Play@12x" is refused, though tap.frame already holds 12 by
    // then.
    if (ec != std::errc() || end != last || tap.frame < 0) return false;
    tap.name = text.substr(0, at);
    return true;
}

void ScriptedTaps::Update() {
    engine::ScriptedInput input(engine::Engine::Instance().input());
    // releasing_ doubles as the flag for a held press; the stored point is used because the object
    // may have moved or gone since.
    if (!releasing_.empty()) {
        input.Release({releaseX_, releaseY_});
        releasing_.clear();
    }
    for (const Tap& tap : taps) {
        if (tap.frame != frame_) continue;
        // "key:F12", "key:w": a key press instead of a tap.
        if (tap.name.starts_with("key:")) {
            if (const std::optional<engine::Key> key = KeyNamed(tap.name.substr(4)))
                input.KeyPress(*key);
            else
                engine::Log::Warning("--tap: no key named " + tap.name.substr(4));
            continue;
        }
        engine::GameObject* object = engine::ui::FindObject(tap.name, false);
        if (!object) {
            engine::Log::Warning("--tap: nothing named " + tap.name + " is shown at frame " +
                                 std::to_string(frame_));
            continue;
        }
        const engine::Vec2 at = ScreenPointOf(*object);
        input.Press(at);
        releasing_ = tap.name;
        releaseX_ = at.x;
        releaseY_ = at.y;
        // There is room for one held press, so the loop ends here; key entries use continue, and
        // several can share a frame.
        break;
    }
    ++frame_;
}

} // namespace tessara
