#include "app/ScriptedTaps.h"

#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/UiQueries.h"

#include <charconv>

namespace tessara {

bool ScriptedTaps::Parse(const std::string& text, Tap& tap) {
    const std::size_t at = text.rfind('@');
    if (at == std::string::npos || at == 0) return false;
    const char* first = text.data() + at + 1;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, tap.frame);
    if (ec != std::errc() || end != last || tap.frame < 0) return false;
    tap.name = text.substr(0, at);
    return true;
}

void ScriptedTaps::Update() {
    engine::ScriptedInput input(engine::Engine::Instance().input());
    if (!releasing_.empty()) {
        input.Release({releaseX_, releaseY_});
        releasing_.clear();
    }
    for (const Tap& tap : taps) {
        if (tap.frame != frame_) continue;
        // "key:F12": a key press instead of a tap.
        if (tap.name == "key:F12" || tap.name == "key:Escape" || tap.name == "key:Return") {
            input.KeyPress(tap.name == "key:F12"      ? engine::Key::F12
                           : tap.name == "key:Escape" ? engine::Key::Escape
                                                      : engine::Key::Return);
            continue;
        }
        engine::GameObject* object = engine::ui::FindObject(tap.name, false);
        if (!object) {
            engine::Log::Warning("--tap: nothing named " + tap.name + " is shown at frame " +
                                 std::to_string(frame_));
            continue;
        }
        const engine::Vec2 at = engine::ui::ScreenCenter(*object);
        input.Press(at);
        releasing_ = tap.name;
        releaseX_ = at.x;
        releaseY_ = at.y;
        break;
    }
    ++frame_;
}

} // namespace tessara
