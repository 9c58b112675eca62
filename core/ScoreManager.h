#pragma once
// Turns the board's clear reports into points. Every report of a frame (cleared lines and blocks blown
// away by special blocks) is gathered, and one frame later the whole clear is scored in chunks of
// tilesPerMultiplierIteration tiles, each chunk worth more than the one before. The manager keeps the
// running score, the list of every score change of the game (the score stack, saved with the game),
// drives the score, high-score and cleared-tiles texts, floats a "+points" text up from its template
// and counts the score text up to the new total.
//
// The score is mirrored in a tamper-evident guard that only the manager's own operations update, so
// ValidateScore notices a score that was changed behind the manager's back.

#include "core/ScoreGuard.h"
#include "engine/anim/Routine.h"
#include "engine/anim/TweenHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <vector>

namespace engine {
class Text;
}

namespace tessara {

class Board;

class ScoreManager : public engine::Component {
public:
    // The board whose clear events are scored (set in the scene; Init subscribes to it).
    engine::Ref<Board> board;
    // The texts may be absent (tests, stripped-down scenes); absent texts are simply not written.
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> highscoreText;
    // Tiles of the clear being scored; "0" when idle.
    engine::Ref<engine::Text> tilesClearedText;
    // Template of the floating "+points" text; kept invisible (alpha 0), copied for each clear.
    engine::Ref<engine::Text> scoreGratificationText;

    // Points per cleared tile before multipliers.
    int scorePerLineTile = 5;
    // Tiles per scoring chunk; values below 1 count as 1.
    int tilesPerMultiplierIteration = 4;
    // After each chunk the multiplier m becomes multipleLineMultiplier * (m + multipleLineAddition).
    int multipleLineMultiplier = 1;
    int multipleLineAddition = 1;
    // Seconds of the gratification rise and of the score-count animation.
    float gratificationDuration = 0.5f;
    // How far the gratification text rises, in UI units.
    float gratificationHeight = 200;
    // The floating text grows with the points, at most to this multiple of the template's size.
    float gratificationMaxScale = 2.2f;

    // Raised on every score change, before the change is put on the score stack.
    engine::Event<> OnScoreChanged;

    // The running score. It is readable here like the scene's other fields, but only this class's
    // operations may change it: a value written any other way fails ValidateScore for the rest of
    // the game, whatever the score does afterwards.
    int currentScore = 0;

    // Called once by the session driver after the stage manager has initialised.
    void Init();

    int CurrentScore() const { return currentScore; }
    int CurrentStage() const { return currentStage_; }
    // Every score delta since the game began, oldest first. The saved-state keeper reads it and
    // replaces it when a game is restored.
    std::vector<int>& CurrentScoreStack() { return currentScoreStack_; }
    const std::vector<int>& CurrentScoreStack() const { return currentScoreStack_; }
    void SetCurrentScoreStack(std::vector<int> stack) { currentScoreStack_ = std::move(stack); }

    // Writes the stored high score into highscoreText.
    void SetHighscoreText();
    // Sets the score outright (restored game, undo, reset). With updateText a running count
    // animation stops and the text shows the new score at once. The delta goes on the score stack.
    void SetCurrentScore(int score, bool updateText);
    // Sets the score for an accelerated start and counts the text up from the old score.
    void SetAcceleratedScore(int score);
    // The stage index, mirrored from the stage manager.
    void SetCurrentStage(int stage) { currentStage_ = stage; }
    // Switches scoring off for good (the tutorial): later clear reports change nothing.
    void BlockScore() { isBlocked_ = true; }
    bool IsBlocked() const { return isBlocked_; }
    // False when the score was ever changed other than through this manager in this game; the
    // session driver then ends the game with a score of 0 instead of saving a high score.
    bool ValidateScore() const;
    // Developer aid: adds points through SetCurrentScore.
    void DebugAddScore(int scoreToAdd);

    // Clear reports: tiles removed by completed lines, and tiles removed by a special block. Both
    // join the clear that is scored one frame after the first report; counts below 1 clear nothing.
    void AddLineScore(int lineSize);
    void AddSpecialScore(int amount);

    // Points for `tiles` cleared at once with the current tuning (5, 20, 30, 60, 200 for 1, 4, 5, 8,
    // 16 tiles with the defaults).
    int CalculateScore(int tiles) const;

    // Tiles reported since the last scoring pass, and whether that pass is pending.
    int LineClearAmount() const { return lineClearAmount_; }
    bool IsPlayingLineClearCoroutine() const { return isPlayingLineClearCoroutine_; }
    // Drops the scoring pass still waiting for its frame, with the tiles it holds: an undo of the
    // move that cleared them must not have the clear's points added on top of the restored score.
    void CancelPendingClear();

protected:
    void OnDisable() override;

private:
    void AddClearedTiles(int count);
    engine::Routine LineClearRoutine();
    // The only place that changes currentScore; the guard follows it.
    void ChangeScore(int score);
    void RaiseScoreChanged(int deltaScore);
    void PlayGratification(int amount, int previousScore);
    void PlayScoreTextAnim(int previousScore);
    void WriteScoreText(int score);

    int currentStage_ = 1;
    int lineClearAmount_ = 0;
    bool isPlayingLineClearCoroutine_ = false;
    engine::RoutineHandle lineClearRoutine_;
    bool isBlocked_ = false;
    bool isInit_ = false;
    std::vector<int> currentScoreStack_;
    engine::TweenHandle scoreTextAnim_;
    ScoreGuard guard_;

    // The board's clears and the player record's reset, replaced by each Init.
    std::vector<engine::Connection> subscriptions_;
};

} // namespace tessara
