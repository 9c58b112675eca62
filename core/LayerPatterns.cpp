/*
 * Writes pip counts and colours straight onto the block renderers, once per frame after the
 * regular updates. Repeating the pass while patterns are on picks up new blocks, changed layers
 * and changed colours without any event.
 */
#include "core/LayerPatterns.h"

#include "core/TileContent.h"
#include "persistence/AccessibilitySettings.h"
#include "progression/ColorMetrics.h"

#include "engine/Engine.h"
#include "engine/render/BlockRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tessara {

engine::Color LayerPatterns::PipColor(engine::Color body) {
    const engine::Color dark{0.08f, 0.08f, 0.1f, body.a};
    const engine::Color light{0.97f, 0.97f, 0.97f, body.a};
    // The higher contrast wins, and a tie goes to dark.
    return ColorMetrics::ContrastRatio(body, dark) >= ColorMetrics::ContrastRatio(body, light) ? dark : light;
}

void LayerPatterns::Start() {
    show = AccessibilitySettings::Patterns();
    AccessibilitySettings::Changed().Add(*this, [this] { show = AccessibilitySettings::Patterns(); });
}

void LayerPatterns::LateUpdate() {
    // After switching off, shown_ is still true for one more pass, which sets the pips back to 0.
    if (!show && !shown_) return;
    shown_ = show;
    const engine::ComponentList& blocks = engine::Engine::Instance().world().Tracked<TileContent>();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        auto* block = static_cast<TileContent*>(blocks[i]);
        if (!block || block->IsDestroyPending()) continue;
        auto* body = dynamic_cast<engine::BlockRenderer*>(block->tileRenderer);
        if (!body) continue;
        // Layers count from 0, so layerIndex 2 shows three pips.
        body->pips = show ? block->layerIndex + 1 : 0;
        if (show) body->pipColor = PipColor(body->color);
    }
}

} // namespace tessara
