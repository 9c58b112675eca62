/*
 * Prepares a scripted game and takes the player through the tutorial steps in list order. Init
 * decides whether the tutorial runs at all, then blocks saving and scoring, sets the shapes, fills
 * the board and starts the first step. Each started step gets a callback into StartNextStep, so
 * the chain advances itself until the list runs out and the game manager is told. currentIndex is
 * one past the step in progress, which therefore sits at currentIndex - 1. Texts change in a
 * routine of their own that fades out, swaps and fades in.
 */
#include "ui/tutorial/TutorialManager.h"

#include "core/Board.h"
#include "core/BoosterTray.h"
#include "core/ScoreManager.h"
#include "core/ShapeTray.h"
#include "core/TileTemplates.h"
#include "infra/EventAggregator.h"
#include "infra/LocalizationManager.h"
#include "infra/Messages.h"
#include "persistence/GameStateRecords.h"
#include "persistence/GameStateSaver.h"
#include "persistence/PlayerDataManager.h"
#include "ui/GameManager.h"
#include "ui/tutorial/BaseTutorialStep.h"

#include "engine/Engine.h"
#include "engine/anim/Tween.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace tessara {

namespace {

// An empty reference is passed over, so the HUD parts and the text group are optional.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

} // namespace

// showTutorial has the last word: when it is false, even a replay request has no effect. For the
// replay only the presence of the key counts, not its value.
bool TutorialManager::TutorialAvailable() const {
    if (!showTutorial) return false;
    return !PlayerDataManager::IsTutorialComplete() ||
           engine::Engine::Instance().settings().HasKey(ReplayKey);
}

// The key stays until RecordCompleted deletes it at the start of the last step, so a replay left
// halfway is still available next time.
void TutorialManager::RequestReplay() {
    engine::Engine::Instance().settings().SetInt(ReplayKey, 1);
}

std::string TutorialManager::FormatDescription(const std::string& description) {
    std::string text = description;
    for (char& c : text)
        if (c == ';') c = '\n';
    return text;
}

BaseTutorialStep* TutorialManager::CurrentStep() const {
    if (!running_ || currentIndex == 0) return nullptr;
    return tutorialSteps[static_cast<std::size_t>(currentIndex - 1)].Get();
}

void TutorialManager::Init(Board* board, ShapeTray* shapeTray, GameStateSaver* stateSaver) {
    // Both lines run before the early returns, so the texts are hidden as well when a normal game
    // follows.
    isInit_ = true;
    SetActive(textGroup, false);
    if (!TutorialAvailable()) return;
    if (tutorialSteps.empty()) {
        engine::Log::Info("No tutorial steps found! Skipping Tutorial");
        return;
    }
    // With the replay key set, the stored game is not looked at and cannot stop the tutorial; the
    // run goes on to ClearState below.
    if (!engine::Engine::Instance().settings().HasKey(ReplayKey) && HasGameToContinue()) {
        // Someone who left a game to continue has played before (a record from before the tutorial
        // existed): the game is kept, and the tutorial counts as done.
        engine::Log::Info("A stored game waits to be continued; the tutorial counts as completed");
        PlayerDataManager::SetTutorialCompleted();
        return;
    }
    if (!board || !shapeTray) {
        engine::Log::Error("The tutorial needs the board and the shape tray; a normal game starts");
        return;
    }
    // Set only once every check has passed. Until then StartNextStep does nothing and CurrentStep
    // returns null.
    running_ = true;

    // Nothing of the tutorial is kept, scored or offered as the end of a game.
    if (stateSaver) {
        stateSaver->ClearState();
        stateSaver->BlockSave();
    }
    if (ScoreManager* score = scoreManager.Get()) score->BlockScore();
    if (GameManager* driver = gameManager.Get()) driver->BlockConfirmationEnd();

    tileDict = {{TileContent::TileType::Regular, TilePaths::Regular},
                {TileContent::TileType::Bomb, TilePaths::Bomb}};

    for (const engine::Ref<engine::GameObject>& part : gameHUD)
        SetActive(part, false);
    board->Size = boardSize;
    board->Init();
    // Turning is for the step that teaches it.
    board->BlockRotation();

    shapeTray->OverrideNextShapes(BuildShapes());
    shapeTray->OverrideShapeNumber(1);

    if (BoosterTray* boosters = boosterTray.Get()) {
        boosters->Init(board);
        boosters->DeactivateBoosters();
    }
    SetActive(textGroup, true);
    // Needs the board->Init above, since FillBoard skips every cell for which GetTileAt returns
    // nothing.
    FillBoard(*board);

    // A pass of its own, because each step is promised its Init while hidden and before the first
    // step starts.
    for (const engine::Ref<BaseTutorialStep>& ref : tutorialSteps)
        if (BaseTutorialStep* step = ref.Get()) {
            step->gameObject().SetActive(false);
            step->Init();
        }
    StartNextStep();
    engine::Engine::Instance().resources().UnloadUnusedAssets();
}

bool TutorialManager::HasGameToContinue() {
    std::string problem;
    std::optional<SavedGame::GameState> state =
        GameStateSaver::ReadStoredGameState(engine::Engine::Instance().settings(), 0, problem);
    // No stored state and a state that is already game over both count as nothing to continue. The
    // text in problem is not used.
    return state && !state->gameOver;
}

std::vector<ShapeDataPtr> TutorialManager::BuildShapes() const {
    std::vector<ShapeDataPtr> list;
    for (const ShapeConfig& config : shapes) {
        if (!config.shapeData) continue;
        // A fresh copy: the base definition is shared with the shape generator and stays as it is.
        ShapeDataPtr data = config.shapeData->Clone();
        for (const LayeredCoord& coord : config.extraCoords)
            data->AddCoordinate(coord);
        for (const SpecialTileConfig& special : config.specialTiles)
            data->AddSpecialTile(special.coord, special.type);
        // Authored shapes keep exactly the blocks written for them: no top block is drawn at random.
        data->CompleteShape();
        list.push_back(std::move(data));
    }
    return list;
}

void TutorialManager::FillBoard(Board& board) {
    engine::Resources& resources = engine::Engine::Instance().resources();
    // The smaller extent wins. With 6 x 6 data and a board of 4, only x and y from 0 to 3 are
    // filled; on a larger board the outer cells get no blocks.
    const int columns = std::min(boardData.Columns(), board.Size);
    const int rows = std::min(boardData.Rows(), board.Size);
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) {
            const int height = boardData.Get(x, y);
            if (height <= 0 || !board.GetTileAt(x, y)) continue;
            // The top block takes the type of the last special entry for its cell.
            TileContent::TileType topType = TileContent::TileType::Regular;
            for (const SpecialTileConfig& special : specialTiles)
                if (special.coord == GridCoord{x, y}) topType = special.type;
            // Blocks are added from the bottom up: a height of 3 with a Bomb entry gives Regular,
            // Regular, Bomb. A special entry on a cell of height 0 has no effect.
            for (int layer = 0; layer < height; ++layer) {
                const TileContent::TileType type =
                    layer == height - 1 ? topType : TileContent::TileType::Regular;
                engine::GameObject* object = resources.Instantiate(tileDict[type]);
                TileContent* block = object ? object->GetComponent<TileContent>() : nullptr;
                if (!block) {
                    // An instance without TileContent would otherwise stay in the scene unused.
                    // Its layer is skipped, so the stack ends up one block lower.
                    if (object) engine::GameObject::Destroy(object);
                    continue;
                }
                block->TweenColor(board.GetColorByLayer(layer), 0);
                board.AddTileContentAt(x, y, block);
            }
        }
}

// Called by Init for the first step and afterwards through each step's callback. With 3 steps and
// currentIndex at 2, it hides the step at index 1, starts the one at index 2 and leaves
// currentIndex at 3, which equals the count and marks the last step.
void TutorialManager::StartNextStep() {
    if (!running_ || finished_) return;
    const int count = static_cast<int>(tutorialSteps.size());
    if (currentIndex >= count) {
        FinishTutorial();
        return;
    }
    if (currentIndex > 0)
        if (BaseTutorialStep* previous = tutorialSteps[static_cast<std::size_t>(currentIndex - 1)].Get())
            previous->gameObject().SetActive(false);
    BaseTutorialStep* step = tutorialSteps[static_cast<std::size_t>(currentIndex)].Get();
    const bool first = currentIndex == 0;
    // Advanced before the null test, so the recursive call below moves on to the next entry
    // instead of meeting the same empty one again.
    ++currentIndex;
    if (!step) {
        StartNextStep();
        return;
    }
    engine::Log::Info("Tutorial step " + std::to_string(currentIndex) + " of " + std::to_string(count) +
                      " started");
    step->gameObject().SetActive(true);
    // The callback is in place before StartStep, so a step that calls EndStep from there already
    // has it.
    step->StepEndedCallback = [this] { StartNextStep(); };
    step->StartStep();

    std::string label;
    if (currentIndex == count) {
        RecordCompleted();
        label = LocalizationManager::Tr("tutorial.end", "End");
    } else {
        label = LocalizationManager::Tr("tutorial.step", "Step") + " " + std::to_string(currentIndex);
    }
    // first is passed on as skipFadeOut: at the first step there is no earlier tutorial text to
    // fade away.
    ChangeTexts(LocalizationManager::Tr(step->titleText, step->titleText),
                FormatDescription(LocalizationManager::Tr(step->descriptionText, step->descriptionText)),
                std::move(label), first);
}

void TutorialManager::RecordCompleted() {
    // Stored before the last step plays out: leaving during it gives a normal game next time.
    PlayerDataManager::SetTutorialCompleted();
    engine::SettingsStore& settings = engine::Engine::Instance().settings();
    // If the key stayed, TutorialAvailable would go on returning true after completion and the
    // tutorial would run again.
    if (settings.HasKey(ReplayKey)) settings.DeleteKey(ReplayKey);
    Events::EventAggregator::Publish(Events::TutorialCompletedMessage{});
}

void TutorialManager::FinishTutorial() {
    // The flag also stops StartNextStep, so TutorialComplete is called at most once.
    if (finished_) return;
    finished_ = true;
    if (GameManager* driver = gameManager.Get()) driver->TutorialComplete();
}

// ---- Texts ----

void TutorialManager::ChangeTexts(std::string title, std::string description, std::string label,
                                  bool skipFadeOut) {
    pendingTitle_ = std::move(title);
    pendingDescription_ = std::move(description);
    pendingLabel_ = std::move(label);
    // A change that arrives in the middle of a fade ends the earlier routine, so two of them never
    // work on the same texts.
    StopRoutine(textRoutine_);
    textRoutine_ = StartRoutine(TextAnimation(skipFadeOut));
}

// With a textFadeDuration of 0.6, a normal change fades out for 0.6 seconds, swaps the texts while
// they are invisible and fades in for another 0.6. With skipFadeOut the alpha drops to 0 at once
// and the swap follows without a wait.
engine::Routine TutorialManager::TextAnimation(bool skipFadeOut) {
    const float fadeOut = skipFadeOut ? 0 : textFadeDuration;
    if (skipFadeOut) SetTextAlpha(0);
    FadeTexts(0, fadeOut);
    if (fadeOut > 0) co_await engine::WaitForSeconds(fadeOut);
    shownTitle_ = pendingTitle_;
    shownDescription_ = pendingDescription_;
    shownLabel_ = pendingLabel_;
    if (engine::Text* t = titleText.Get()) t->SetText(shownTitle_);
    if (engine::Text* t = descriptionText.Get()) t->SetText(shownDescription_);
    if (engine::Text* t = stepText.Get()) t->SetText(shownLabel_);
    FadeTexts(1, textFadeDuration);
}

void TutorialManager::SetTextAlpha(float alpha) {
    for (engine::Text* text : {titleText.Get(), descriptionText.Get(), stepText.Get()})
        if (text) {
            // A fade still running would go on writing its own alpha over the value set here.
            engine::Tweens::Kill(text);
            text->color.a = alpha;
        }
}

void TutorialManager::FadeTexts(float alpha, float duration) {
    for (engine::Text* text : {titleText.Get(), descriptionText.Get(), stepText.Get()})
        if (text) {
            engine::Tweens::Kill(text);
            // A duration of 0 sets the alpha directly; this path serves the skipped fade-out and a
            // textFadeDuration of 0.
            if (duration <= 0)
                text->color.a = alpha;
            else
                engine::Tweens::Fade(*text, alpha, duration);
        }
}

} // namespace tessara
