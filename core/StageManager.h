#pragma once
// Moves the running game through the ordered stages of the stage table as the score grows. Stage 0
// applies from the start; the next stage is entered once the score is strictly greater than its
// scoreToReach, several stages may be passed at once (a restored game or an accelerated start), and
// the stage never goes down (an undo that lowers the score leaves it). Each stage hands the shape
// factory its difficulty range and top-block weights. A stage change also shows the stage-up banner.

#include "core/StageData.h"
#include "engine/anim/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>

namespace engine {
class Graphic;
class Text;
} // namespace engine

namespace tessara {

class ScoreManager;
class ShapeFactory;

class StageManager : public engine::Component {
public:
    // Set in the scene. The factory, the score manager and the texts may be absent in tests; what is
    // absent is skipped. Without stageData (or with an empty table) the game stays unstaged.
    engine::Ref<ShapeFactory> shapeFactory;
    engine::Ref<ScoreManager> scoreManager;
    std::shared_ptr<const StageData> stageData;
    // The stage-up banner: a backdrop and its text, hidden while no stage change is being shown.
    engine::Ref<engine::Graphic> stageUpGraphic;
    engine::Ref<engine::Text> stageUpText;
    // The stage number shown to the player (the 0-based stage plus 1).
    engine::Ref<engine::Text> currentStageText;
    // Whether a stage change shows the banner, and its timing in seconds.
    bool showStageUpBanner = true;
    float stageUpFadeDuration = 0.5f;
    float stageUpHoldDuration = 0.5f;

    // Raised once per stage change, however many stages it passed.
    engine::Event<> OnStageUp;

    // Subscribes to the score, applies stage 0 and writes the stage text; does nothing the second
    // time. Called by the session driver before the score manager initialises.
    void Init();
    bool IsInit() const { return isInit_; }

    // The current stage, counting from 0.
    int CurrentStage() const { return currentStage_; }
    int StageCount() const { return stageData ? static_cast<int>(stageData->stageConfigs.size()) : 0; }

    // Enters every stage whose threshold the score has passed; run on every score change.
    void CheckStageChange();

    // Shows "Stage N\n Score Up!" for the current stage: fades the banner in, holds it, fades it out
    // and hides it. A banner already showing starts over with the new text.
    void ShowStageUp();
    bool IsShowingStageUp() const { return static_cast<bool>(bannerRoutine_); }
    // The banner's text for a stage counted from 1, in the player's language ("Stage N\n Score Up!"
    // in English).
    static std::string StageUpText(int stageNumber);

private:
    void ApplyStage(int stage);
    void WriteStageText();
    void SetBannerVisible(bool visible);
    void FadeBanner(float alpha);
    engine::Routine StageUpRoutine();

    int currentStage_ = 0;
    bool isInit_ = false;
    engine::RoutineHandle bannerRoutine_;
};

} // namespace tessara
