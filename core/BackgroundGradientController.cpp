/*
 * Advances the background blend by one step per accepted line clear. OnLineCleared starts
 * ColorStep, which moves colorChangePercentage on and tweens the renderer's global colours between
 * the first two gradients of the list. isChangingColor closes the gate for the length of a step;
 * the tween's completion opens it again, or OnDisable if the step is cut short.
 */
#include "core/BackgroundGradientController.h"

#include "core/Board.h"
#include "progression/Style.h"
#include "progression/StyleManager.h"

#include "engine/Engine.h"
#include "engine/anim/Tween.h"
#include "engine/render/BackgroundGradientRenderer.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace tessara {

void BackgroundGradientController::Start() {
    // The current style is painted directly, as the subscription below only brings later changes.
    if (StyleManager::StylePtr style = StyleManager::SelectedStyle()) ChangeStyle(*style);
    StyleManager::OnStyleChanged().Add(*this, [this](const Style& style) { ChangeStyle(style); });
    if (Board* b = board.Get()) b->OnLineCleared.Add(*this, [this](int amount) { OnLineCleared(amount); });
}

void BackgroundGradientController::OnDisable() {
    // A step cut short by deactivation must not block every later one.
    isChangingColor = false;
}

void BackgroundGradientController::ChangeStyle(const Style& style) {
    backgroundColors = style.Data().BackgroundColors();
    if (backgroundColors.size() >= 2) SetColors(backgroundColors[0], backgroundColors[1], 0);
}

void BackgroundGradientController::SetColors(const BackgroundColorSet& colorFrom,
                                             const BackgroundColorSet& colorTo, float changePercentage) {
    const float t = std::clamp(changePercentage, 0.0f, 1.0f);
    engine::Renderer& renderer = engine::Engine::Instance().renderer();
    renderer.SetGlobalColor(engine::BackgroundGradientRenderer::BottomColorName,
                            engine::Color::Lerp(colorFrom.bottomColor, colorTo.bottomColor, t));
    renderer.SetGlobalColor(engine::BackgroundGradientRenderer::CenterColorName,
                            engine::Color::Lerp(colorFrom.middleColor, colorTo.middleColor, t));
    renderer.SetGlobalColor(engine::BackgroundGradientRenderer::TopColorName,
                            engine::Color::Lerp(colorFrom.topColor, colorTo.topColor, t));
}

void BackgroundGradientController::ShiftColors() {
    // A, B, C becomes B, C, A, so the blend from A to B is followed by B to C, and the list goes
    // round without end. An empty list has no begin() + 1 to rotate to.
    if (!backgroundColors.empty())
        std::rotate(backgroundColors.begin(), backgroundColors.begin() + 1, backgroundColors.end());
    // One step rather than 0, because the clear that causes the rotation also counts as the first
    // step of the new pair.
    colorChangePercentage = colorChangeRate;
}

void BackgroundGradientController::ChangeColorPercentage() {
    // The cap makes the blend end at exactly 1, the value ColorStep tests for before it rotates
    // the list.
    colorChangePercentage = std::min(colorChangePercentage + colorChangeRate, 1.0f);
}

void BackgroundGradientController::OnLineCleared(int) {
    // A style always has two gradients; without them there is nothing to blend.
    if (isChangingColor || backgroundColors.size() < 2) return;
    // Set before the routine waits for its first frame, so a second clear in the same frame is
    // already dropped.
    isChangingColor = true;
    StartRoutine(ColorStep());
}

engine::Routine BackgroundGradientController::ColorStep() {
    co_await engine::NextFrame();
    // Read before the percentage is raised: at 0.05 with a rate of 0.05 the step runs from 0.05 to
    // 0.1.
    float fromPercent = colorChangePercentage;
    float target = 0;
    if (colorChangePercentage >= 1) {
        ShiftColors();
        // The old pair's end colour is the new pair's start colour, so going from 1 back to 0
        // shows no jump.
        fromPercent = 0;
        target = colorChangePercentage;
    } else {
        ChangeColorPercentage();
        target = colorChangePercentage;
    }
    // The pair is fixed for the whole step, even if the style changes meanwhile.
    const BackgroundColorSet color1 = backgroundColors[0];
    const BackgroundColorSet color2 = backgroundColors[1];
    engine::Tweens::Float(fromPercent, target, colorTweenDuration,
                          [color1, color2](float value) { SetColors(color1, color2, value); })
        .SetEase(engine::Ease::Linear)
        .SetTarget(this)
        .OnComplete([this, color1, color2, target] {
            // Paints the exact end of the step before the next one is let in.
            SetColors(color1, color2, target);
            isChangingColor = false;
        });
}

} // namespace tessara
