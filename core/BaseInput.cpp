/*
 * Gives gameplay code a pointer reader, newly made on each call and owned by the caller, plus the
 * engine's screen size and input.
 */
#include "core/BaseInput.h"

#include "core/TouchInput.h"
#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"

namespace tessara {

std::unique_ptr<BaseInput> BaseInput::GetInput() {
    return std::make_unique<TouchInput>();
}

engine::Vec2 BaseInput::ScreenSize() {
    return engine::Canvas::ScreenSize();
}

engine::Input& BaseInput::Source() {
    return engine::Engine::Instance().input();
}

} // namespace tessara
