/*
 * Polls the Q key each frame and ends the step unless it is already ending.
 */
#include "ui/tutorial/TestStep.h"

#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/scene/Transform.h"

namespace tessara {

void TestStep::Update() {
    if (!IsEnding() && engine::Engine::Instance().input().GetKeyDown(engine::KeyFromChar('q'))) EndStep();
}

} // namespace tessara
