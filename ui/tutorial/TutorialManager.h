#pragma once
// The scripted tutorial of the gameplay scene. It runs first in the scene's start-up so that it can
// replace the board size, the offered shapes and the saved state before anything else initialises:
// a prepared board, a fixed series of shapes offered one at a time, no HUD and no boosters, no score,
// no saving and no end-of-game confirmation. It then runs its steps one after another, each with a
// title, a description and a step label that fade over. When the last step starts the tutorial counts
// as completed; when it ends the gameplay scene loads again for a normal game.

#include "core/TileContent.h"
#include "core/data/IntGrid.h"
#include "core/data/ShapeData.h"
#include "core/model/GridCoord.h"

#include "engine/anim/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace tessara {

class BaseTutorialStep;
class Board;
class BoosterTray;
class GameManager;
class GameStateSaver;
class ScoreManager;
class ShapeTray;

class TutorialManager : public engine::Component {
public:
    // Settings-store key of a replay the player asked for (an int; present means asked).
    static constexpr const char* ReplayKey = "TutorialManager-Replay";

    struct SpecialTileConfig {
        TileContent::TileType type = TileContent::TileType::Regular;
        GridCoord coord{};
    };
    struct ShapeConfig {
        // The base definition (copied, never changed).
        ShapeDataPtr shapeData;
        // Blocks added to the copy; layer is the height above the base cell.
        std::vector<LayeredCoord> extraCoords;
        std::vector<SpecialTileConfig> specialTiles;
    };

    int boardSize = 6;
    std::vector<ShapeConfig> shapes;
    engine::Ref<GameManager> gameManager;
    engine::Ref<ScoreManager> scoreManager;
    engine::Ref<BoosterTray> boosterTray;
    // The parts of the HUD hidden during the tutorial.
    std::vector<engine::Ref<engine::GameObject>> gameHUD;
    // The texts' group, shown while the tutorial runs.
    engine::Ref<engine::GameObject> textGroup;
    engine::Ref<engine::Text> titleText, descriptionText, stepText;
    // Special blocks on top of pre-filled cells.
    std::vector<SpecialTileConfig> specialTiles;
    std::vector<engine::Ref<BaseTutorialStep>> tutorialSteps;
    // Seconds of each fade of the texts.
    float textFadeDuration = 1;
    // Whether this scene offers the tutorial at all (scene configuration).
    bool showTutorial = false;
    // Stack height of each pre-filled cell, indexed (x, y).
    IntGrid boardData;
    // Block template path per block type (filled at start).
    std::map<TileContent::TileType, std::string> tileDict;

    // showTutorial is set and the player record does not mark the tutorial as completed (or the
    // player asked to replay it).
    bool TutorialAvailable() const;
    // The next gameplay scene starts with the tutorial, even when it was completed before.
    static void RequestReplay();

    // Called first by the session driver's start-up. Does nothing while no tutorial is available.
    void Init(Board* board, ShapeTray* shapeTray, GameStateSaver* stateSaver);
    bool IsInit() const { return isInit_; }
    // The tutorial took over this scene (it was available and had steps).
    bool IsRunning() const { return running_; }
    // The last step has ended: the gameplay scene is loading again.
    bool IsFinished() const { return finished_; }

    // Runs each step's end: starts the next step, or ends the tutorial after the last.
    void StartNextStep();
    // Ends the tutorial at once: the gameplay scene loads again for a normal game.
    void FinishTutorial();

    // Index of the next step to start, from 0.
    int CurrentIndex() const { return currentIndex; }
    // The step running now, or none.
    BaseTutorialStep* CurrentStep() const;
    // The texts the current step shows (after their fade): title, description with its line breaks, label.
    const std::string& ShownTitle() const { return shownTitle_; }
    const std::string& ShownDescription() const { return shownDescription_; }
    const std::string& ShownLabel() const { return shownLabel_; }
    // Every ";" of a description becomes a line break.
    static std::string FormatDescription(const std::string& description);

private:
    // The settings store holds a running game (not over) that could be continued.
    static bool HasGameToContinue();
    void FillBoard(Board& board);
    std::vector<ShapeDataPtr> BuildShapes() const;
    void RecordCompleted();
    void ChangeTexts(std::string title, std::string description, std::string label, bool skipFadeOut);
    engine::Routine TextAnimation(bool skipFadeOut);
    void SetTextAlpha(float alpha);
    void FadeTexts(float alpha, float duration);

    int currentIndex = 0;
    bool isInit_ = false;
    bool running_ = false;
    bool finished_ = false;
    std::string shownTitle_, shownDescription_, shownLabel_;
    std::string pendingTitle_, pendingDescription_, pendingLabel_;
    engine::RoutineHandle textRoutine_;
};

} // namespace tessara
