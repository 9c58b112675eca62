#include "core/BaseInput.h"

#include "core/TouchInput.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/RenderBackend.h"
#include "engine/Renderer.h"

namespace tessara {

std::unique_ptr<BaseInput> BaseInput::GetInput() {
    return std::make_unique<TouchInput>();
}

engine::Vec2 BaseInput::ScreenSize() {
    engine::Engine& engine = engine::Engine::Instance();
    if (const engine::RenderBackend* backend = engine.renderer().backend())
        if (backend->Width() > 0 && backend->Height() > 0)
            return {static_cast<float>(backend->Width()), static_cast<float>(backend->Height())};
    return {static_cast<float>(engine.config().width), static_cast<float>(engine.config().height)};
}

engine::Input& BaseInput::Source() {
    return engine::Engine::Instance().input();
}

} // namespace tessara
