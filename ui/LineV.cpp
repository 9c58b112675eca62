/*
 * Builds the line polygons and drives their whole life with tweens. AddLine queues each new
 * renderer at the back of LineRenderers, retires surplus ones from the front, then fills in the
 * vertices and starts the growth. The width tweens outlive the call, so they hold the renderer
 * through a Ref and look it up again at every step.
 */
#include "ui/LineV.h"

#include "ui/VisualRandom.h"

#include "engine/Engine.h"
#include "engine/anim/Tween.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <numbers>

namespace tessara {

void LineV::Update() {
    if (engine::Engine::Instance().input().GetKeyDown(addSegmentKey)) AddLine();
}

void LineV::AddLine() {
    engine::GameObject* line = engine::GameObject::Create("Line", &transform());
    line->layer = 10;
    line->transform().SetLocalPosition({0, 0, 0});
    line->transform().SetLocalRotation(engine::Quat::Identity());
    line->transform().SetLocalScale({1, 1, 1});
    // With the upper bound excluded the factor is -5 to 4, so the height runs from -20 to 16 in
    // steps of 4.
    line->transform().SetLocalPosition({0, 4.0f * static_cast<float>(VisualRandom::Range(-5, 5)), 0});
    engine::Tweens::Scale(line->transform(), 0.0f, static_cast<float>(VisualRandom::Range(4, 6)))
        .SetEase(engine::Ease::InExpo)
        .SetLoops(-1, engine::LoopType::Yoyo);

    auto* renderer = line->AddComponent<engine::LineRenderer>();
    LineRenderers.emplace_back(renderer);
    // The new line is already counted: with MaxLines at 7, the eighth line makes one leave the
    // front. An entry whose renderer is gone is just dropped.
    while (static_cast<int>(LineRenderers.size()) > MaxLines) {
        engine::LineRenderer* oldest = LineRenderers.front().Get();
        LineRenderers.pop_front();
        if (!oldest) continue;
        engine::Ref<engine::LineRenderer> fading(oldest);
        engine::Tweens::Float([fading] { return fading.Get() ? fading.Get()->startWidth : 0.0f; },
                              [fading](float w) {
                                  if (engine::LineRenderer* r = fading.Get()) r->startWidth = w;
                              },
                              0.0f, 1.0f)
            .OnComplete([fading] {
                if (engine::LineRenderer* r = fading.Get()) engine::GameObject::Destroy(&r->gameObject());
            });
    }

    const float radius = static_cast<float>(VisualRandom::Range(MinMaxRadius[0], MinMaxRadius[1]));
    renderer->loop = true;
    renderer->startWidth = 0;
    renderer->color = LineMaterial;
    // At least one vertex keeps the division below from dividing by zero.
    const int n = std::max(1, ShapeVertexCount);
    for (int i = 0; i < n; ++i) {
        // Sine goes to x and cosine to y, so the first vertex is at the top; 4 vertices at radius
        // r give (0, r), (r, 0), (0, -r) and (-r, 0), a diamond.
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        renderer->positions.push_back({std::sin(angle) * radius, std::cos(angle) * radius, 0});
    }
    engine::Ref<engine::LineRenderer> growing(renderer);
    const float width = LineWidth;
    engine::Tweens::Float([growing] { return growing.Get() ? growing.Get()->startWidth : 0.0f; },
                          [growing](float w) {
                              if (engine::LineRenderer* r = growing.Get()) r->startWidth = w;
                          },
                          width, 1.0f)
        .SetEase(engine::Ease::InOutSine);
}

} // namespace tessara
