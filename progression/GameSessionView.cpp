/*
 * Keeps one registration per running engine and checks that the owner is still alive before each
 * use of the session pointer.
 */
#include "progression/GameSessionView.h"

#include "engine/Engine.h"
#include "engine/scene/Object.h"

#include <memory>

namespace tessara {

namespace {

// The registration belongs to the running engine, so a new engine starts without one.
struct Registration {
    const GameSessionView* session = nullptr;
    // Shared, so it can still be read after the owner is gone, when the raw session pointer would
    // dangle.
    std::shared_ptr<const engine::LifeRecord> ownerLife;
};

} // namespace

const GameSessionView* GameSessionView::Current() {
    if (!engine::Engine::Exists()) return nullptr;
    const Registration& r = engine::Engine::Instance().Slot<Registration>();
    // An owner already marked for destruction counts as gone.
    if (!r.session || !r.ownerLife || !r.ownerLife->alive || r.ownerLife->destroyPending) return nullptr;
    return r.session;
}

void GameSessionView::Register(const GameSessionView& session, const engine::Object& owner) {
    if (!engine::Engine::Exists()) return;
    Registration& r = engine::Engine::Instance().Slot<Registration>();
    // A later registration replaces the earlier one.
    r.session = &session;
    r.ownerLife = owner.Life();
}

} // namespace tessara
