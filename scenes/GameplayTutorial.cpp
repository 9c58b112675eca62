/*
 * Assembles the tutorial as scene objects: the step texts, an end screen and one object per
 * configured step, all attached to the TutorialManager that BuildTutorial returns. The texts are
 * made on every call, while the config, shapes and steps follow only when the tutorial is going to
 * run. Each step takes its board and trays from TutorialParts and its coordinates from the config.
 * The screen's canvas, topUI and scoreGroup must be filled in beforehand, and ConnectTutorial has
 * to follow once the session driver exists.
 */
#include "scenes/GameplayTutorial.h"

#include "core/Board.h"
#include "core/BoosterTray.h"
#include "core/ScoreManager.h"
#include "core/ShapeDataObject.h"
#include "core/ShapeTray.h"
#include "ui/GameManager.h"
#include "ui/GameplayScreen.h"
#include "ui/PopupTemplates.h"
#include "ui/tutorial/DetonatorPlaceStep.h"
#include "ui/tutorial/DrillPlaceStep.h"
#include "ui/tutorial/ScreenStep.h"
#include "ui/tutorial/ShapePlaceStep.h"
#include "ui/tutorial/SwipeStep.h"
#include "ui/tutorial/TestStep.h"
#include "ui/tutorial/TutorialArrow.h"
#include "ui/tutorial/TutorialConfig.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/UndoUseStep.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

#include <algorithm>

namespace tessara {

namespace {

constexpr engine::Vec2 TopCentre{0.5f, 1};
constexpr engine::Vec2 Centre{0.5f, 0.5f};

// The step label, the title and the description at the top of the screen, where the hidden HUD was.
void BuildTexts(TutorialManager& tutorial, GameplayScreen& screen) {
    engine::RectTransform* group = engine::ui::CreateElement("TutorialTexts", &screen.canvas->transform());
    group->Stretch();
    engine::Transform& t = group->transform();
    engine::Text* label =
        MakeText(t, "TutorialStepText", "", 36, TopCentre, {0, -60}, {700, 56}, UiColors::Muted);
    engine::Text* title =
        MakeText(t, "TutorialTitleText", "", 66, TopCentre, {0, -135}, {1000, 90}, UiColors::Accent);
    engine::Text* description =
        MakeText(t, "TutorialDescriptionText", "", 42, TopCentre, {0, -265}, {1000, 160});
    title->SetShrinkToFit(true);
    description->SetWrap(true);
    description->SetShrinkToFit(true);
    for (engine::Text* text : {label, title, description}) {
        // The boxes are up to 1000 units wide, so they must not catch touches meant for what lies
        // beneath them.
        text->raycastTarget = false;
        text->shadow = true;
    }
    tutorial.textGroup = &group->gameObject();
    tutorial.stepText = label;
    tutorial.titleText = title;
    tutorial.descriptionText = description;
}

// The end screen: a panel with the play button where the hidden trays were, below the board.
ScreenStep* BuildScreenStep(ScreenStep& step, GameplayScreen& screen, const engine::UiRect& spot) {
    engine::RectTransform* root = engine::ui::CreateElement("TutorialEndScreen", &screen.canvas->transform());
    root->Stretch();
    // The panel keeps its preferred 760 by 420 unless the spot is smaller: the default spot of 760
    // by 520 gives the full size, a spot 300 high gives a panel 300 high.
    const engine::Vec2 size{std::min(760.0f, spot.width), std::min(420.0f, spot.height)};
    engine::Image* panel = MakePanel(root->transform(), "TutorialEndPanel", {0, 0}, spot.center(), size);
    // The star above and the button below the panel's middle, both fitted to the panel's height.
    const float h = size.y;
    // At h = 420 the caps decide: 150 for the star instead of 168, and 140 for the button instead
    // of 151.2. At h = 300 the fractions decide and give 120 and 108, with offsets of 66 and -60.
    const float star = std::min(150.0f, h * 0.4f);
    const float button = std::min(140.0f, h * 0.36f);
    MakeText(panel->transform(), "TutorialEndStar", "\u2605", star, Centre, {0, h * 0.22f},
             {300, star * 1.2f}, UiColors::Accent);
    // The button is 520 wide until the panel gets narrower than 580; from there it keeps 30 units
    // free on each side. The caption size follows the button's height, about 60 for a height of
    // 140.
    engine::Button* play =
        Localize(MakeButton(panel->transform(), "TutorialPlayButton", "", Centre, {0, -h * 0.2f},
                            {std::min(520.0f, size.x - 60), button}, UiColors::Positive, button * 0.43f),
                 "tutorial.play");
    step.endScreen = &root->gameObject();
    step.playButton = play;
    return &step;
}

template <class T>
T* AddStep(engine::Transform& world, const std::string& name) {
    return engine::GameObject::Create(name, &world)->AddComponent<T>();
}

// Gives a pointing step its arrow.
template <class T>
void GiveArrow(T& step) {
    TutorialArrow* arrow = TutorialArrow::Create(step.transform());
    step.arrow = arrow;
    step.arrowAnimator = arrow->Animator();
}

// Makes the object for one step, fills in the fields its kind needs and then the texts and delay
// that the kinds share. A new StepKind needs its own case, since the lines after the switch write
// through step. parts.world must not be null; BuildTutorial returns before this point when it is.
BaseTutorialStep* BuildStep(const TutorialConfig::Step& config, int index, const TutorialParts& parts,
                            TutorialManager& tutorial, GameplayScreen& screen) {
    using Kind = TutorialConfig::StepKind;
    engine::Transform& world = *parts.world;
    const std::string name = "TutorialStep" + std::to_string(index + 1);
    BaseTutorialStep* step = nullptr;
    switch (config.kind) {
    case Kind::ShapePlace: {
        auto* s = AddStep<ShapePlaceStep>(world, name);
        s->board = parts.board;
        s->shapeTray = parts.shapeTray;
        s->placeCoords = config.placeCoords;
        s->highlightTileCoords = config.highlightCoords;
        s->blockTrayAtEnd = config.blockTrayAtEnd;
        GiveArrow(*s);
        step = s;
        break;
    }
    case Kind::DrillPlace:
    case Kind::DetonatorPlace: {
        // Both booster steps are filled in through their common base. The cast on one branch is
        // needed because the conditional operator does not find a common base for two different
        // derived pointers by itself.
        BaseBoosterPlaceStep* s =
            config.kind == Kind::DrillPlace
                ? static_cast<BaseBoosterPlaceStep*>(AddStep<DrillPlaceStep>(world, name))
                : AddStep<DetonatorPlaceStep>(world, name);
        s->board = parts.board;
        s->boosterTray = parts.boosterTray;
        s->placeCoords = config.placeCoords;
        GiveArrow(*s);
        step = s;
        break;
    }
    case Kind::UndoUse: {
        auto* s = AddStep<UndoUseStep>(world, name);
        s->boosterTray = parts.boosterTray;
        GiveArrow(*s);
        step = s;
        break;
    }
    case Kind::Swipe: {
        auto* s = AddStep<SwipeStep>(world, name);
        s->board = parts.board;
        s->targetRotation = config.targetRotation;
        s->swipeLeft = config.swipeLeft;
        // The sweep runs across the board's middle.
        if (parts.board) s->transform().SetPosition(parts.board->transform().position());
        GiveArrow(*s);
        // The same flag goes to the step and its arrow, so the two agree on the direction. This
        // has to come after GiveArrow, which sets the arrow.
        s->arrow.Get()->PointSideways(config.swipeLeft);
        step = s;
        break;
    }
    case Kind::Screen: {
        auto* s = AddStep<ScreenStep>(world, name);
        s->tutorialManager = &tutorial;
        s->board = parts.board;
        s->shapeTray = parts.shapeTray;
        s->boosterTray = parts.boosterTray;
        BuildScreenStep(*s, screen, parts.endScreenSpot);
        step = s;
        break;
    }
    case Kind::Test:
        step = AddStep<TestStep>(world, name);
        break;
    }
    step->titleText = config.title;
    step->descriptionText = config.description;
    step->delayToNextStep = config.delay;
    return step;
}

} // namespace

// Returns a manager on the early exit too, only without steps or shapes added, so the caller can
// pass the result to ConnectTutorial without asking first whether the tutorial runs.
TutorialManager* BuildTutorial(engine::Resources& resources, const TutorialParts& parts,
                               GameplayScreen& screen) {
    auto* tutorial = engine::GameObject::Create("TutorialManager")->AddComponent<TutorialManager>();
    tutorial->showTutorial = parts.showTutorial;
    tutorial->scoreManager = parts.scoreManager;
    tutorial->boosterTray = parts.boosterTray;
    tutorial->gameHUD = {screen.topUI, screen.scoreGroup};
    BuildTexts(*tutorial, screen);
    // A returning player's scene needs none of the rest.
    if (!parts.showTutorial || !tutorial->TutorialAvailable() || !parts.world) return tutorial;

    std::vector<std::string> errors;
    const TutorialConfig config = TutorialConfig::Load(resources, errors);
    // Problems in the config are logged and do not stop the build; whatever Load returned is used.
    for (const std::string& error : errors)
        engine::Log::Error(error);
    tutorial->boardSize = config.boardSize;
    tutorial->textFadeDuration = config.textFadeDuration;
    tutorial->boardData = config.heights;
    tutorial->specialTiles = config.specialTiles;
    for (const TutorialConfig::Shape& shape : config.shapes) {
        std::shared_ptr<ShapeDataObject> asset =
            resources.Load<ShapeDataObject>(std::string(ShapeDataObject::Folder) + "/" + shape.shape);
        if (!asset) {
            // A missing base shape is left out, not replaced, so the later shapes move up one
            // place: with the second of three missing, the third ends up at index 1.
            engine::Log::Error(std::string(TutorialConfig::FileName) + ": there is no base shape \"" +
                               shape.shape + "\"; the tutorial offers the others");
            continue;
        }
        tutorial->shapes.push_back({asset->Data(), shape.extraCoords, shape.specialTiles});
    }
    for (std::size_t i = 0; i < config.steps.size(); ++i)
        tutorial->tutorialSteps.push_back(
            BuildStep(config.steps[i], static_cast<int>(i), parts, *tutorial, screen));
    return tutorial;
}

// BuildTutorial leaves gameManager untouched, so the manager has no driver from this code until
// this call.
void ConnectTutorial(TutorialManager& tutorial, GameManager& driver) {
    tutorial.gameManager = &driver;
}

} // namespace tessara
