/*
 * Follows the score and keeps the rest of the game on the matching stage. Init subscribes
 * CheckStageChange to the score and applies stage 0; later changes go through ApplyStage before
 * listeners, the stage text and the banner hear of them. The banner runs as a routine of its own,
 * so a stage change does not wait for it.
 */
#include "core/StageManager.h"

#include "core/ScoreManager.h"
#include "core/ShapeFactory.h"
#include "engine/anim/Tween.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "infra/EventAggregator.h"
#include "infra/LocalizationManager.h"
#include "infra/Messages.h"

#include <string>

namespace tessara {

std::string StageManager::StageUpText(int stageNumber) {
    std::string text = LocalizationManager::Tr("hud.stageup", "Stage {0}\n Score Up!");
    if (const size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(stageNumber));
    return text;
}

// The guard keeps a second call from subscribing again and from putting the factory back on stage
// 0.
void StageManager::Init() {
    if (isInit_) return;
    if (ScoreManager* score = scoreManager.Get())
        score->OnScoreChanged.Add(*this, [this] { CheckStageChange(); });
    if (StageCount() > 0)
        ApplyStage(0);
    else
        engine::Log::Error("StageManager: the stage table has no stages; the shape factory keeps its "
                           "default difficulty and the stage never changes");
    WriteStageText();
    SetBannerVisible(false);
    isInit_ = true;
}

void StageManager::CheckStageChange() {
    ScoreManager* score = scoreManager.Get();
    if (!score) return;
    const int value = score->CurrentScore();
    const int count = StageCount();
    int stage = currentStage_;
    // Starting at the current stage means the result can't go down. With thresholds 0, 100, 300 a
    // score of 300 gives stage 1 and 301 gives stage 2. The count is tested first, so a null or
    // empty table is not indexed.
    while (stage + 1 < count &&
           value > stageData->stageConfigs[static_cast<std::size_t>(stage + 1)].scoreToReach)
        ++stage;
    if (stage == currentStage_) return;

    // Stored and applied before the events, so listeners already find the new stage here and in
    // the factory.
    currentStage_ = stage;
    ApplyStage(stage);
    OnStageUp.Invoke();
    Events::EventAggregator::Publish(Events::StageUpMessage{currentStage_});
    WriteStageText();
    if (showStageUpBanner) ShowStageUp();
}

// The stage must be a valid index into a loaded table; nothing is checked here.
void StageManager::ApplyStage(int stage) {
    // SetDifficultyConfig also rebuilds the factory's top-block pool from the new weights.
    if (ShapeFactory* factory = shapeFactory.Get())
        factory->SetDifficultyConfig(stageData->stageConfigs[static_cast<std::size_t>(stage)]);
    if (ScoreManager* score = scoreManager.Get()) score->SetCurrentStage(stage);
}

void StageManager::WriteStageText() {
    if (engine::Text* text = currentStageText.Get()) text->SetText(std::to_string(currentStage_ + 1));
}

void StageManager::ShowStageUp() {
    if (!stageUpGraphic && !stageUpText) return;
    // A routine left running would hide the restarted banner at its own end.
    StopRoutine(bannerRoutine_);
    bannerRoutine_ = StartRoutine(StageUpRoutine());
}

void StageManager::SetBannerVisible(bool visible) {
    if (engine::Graphic* graphic = stageUpGraphic.Get()) graphic->gameObject().SetActive(visible);
    if (engine::Text* text = stageUpText.Get()) text->gameObject().SetActive(visible);
}

void StageManager::FadeBanner(float alpha) {
    for (engine::Graphic* g : {stageUpGraphic.Get(), static_cast<engine::Graphic*>(stageUpText.Get())}) {
        if (!g) continue;
        // Ends a fade still running on this graphic, which would otherwise compete for the same
        // alpha.
        engine::Tweens::Kill(g);
        engine::Tweens::Fade(*g, alpha, stageUpFadeDuration);
    }
}

engine::Routine StageManager::StageUpRoutine() {
    if (engine::Text* text = stageUpText.Get()) text->SetText(StageUpText(currentStage_ + 1));
    // Made transparent before being shown, so the banner doesn't flash at full strength.
    for (engine::Graphic* g : {stageUpGraphic.Get(), static_cast<engine::Graphic*>(stageUpText.Get())})
        if (g) g->color.a = 0;
    SetBannerVisible(true);

    FadeBanner(1);
    // FadeBanner returns at once, so the wait covers fade and hold: 0.5 + 0.5 = 1 second by
    // default.
    co_await engine::WaitForSeconds(stageUpFadeDuration + stageUpHoldDuration);
    FadeBanner(0);
    co_await engine::WaitForSeconds(stageUpFadeDuration);
    SetBannerVisible(false);
}

} // namespace tessara
