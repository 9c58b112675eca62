#pragma once
// Plays games with the autoplay bot, one after another, and reports one summary line per game (score,
// moves, stage reached, duration, board digest) and a total line. Headless runs count fixed 1/60 s
// frames and seed the game's random source per game (game i of a run with seed S plays with seed
// S + i), so the same seed always gives the same summaries; this is what the replay regression test
// compares. Without --headless the bot plays visibly in the window on the wall clock.
//
// The session lives in the engine's frame loop: a persistent object watches the gameplay scene, adds
// the bot to every new game, notices the end of a game (the session driver's game over, or the shape
// tray's "no more moves" when a scene has no session driver) and loads the scene again for the next
// game. Every game is capped in moves, frames and frames without progress, so a run always ends; a
// capped game says so in its line.

#include "bot/FrontDoorPilot.h"

#include "engine/scene/Connection.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
struct EngineConfig;
class GameObject;
} // namespace engine

namespace tessara {

class AutoPlayer;
class Board;
class GameManager;
class ShapeTray;
class TutorialManager;
class TutorialPlayer;

struct AutoplayOptions {
    int games = 1;
    std::uint64_t seed = 1;
    // The scene each game is played in. The splash or the main menu instead: every game is started
    // from the menu's play button and ends through the game-over screen's menu button, all pressed
    // through the pointer like a player does.
    std::string scene = "GameplayIso";
    // Caps per game: shapes placed, frames played, and frames in a row without a placed shape.
    int maxMovesPerGame = 2000;
    long long maxFramesPerGame = 60LL * 60 * 60;
    long long maxIdleFrames = 60LL * 30;
    // Frames to wait after the end of a game before it is summed up (the last score pass).
    int endSettleFrames = 5;
    // Stop the engine's loop once every game is played (the command-line run).
    bool quitWhenDone = false;
    // Play the tutorial first (a replay when the record has it completed). Without it the bot's
    // record counts the tutorial as done, so every game is a normal one.
    bool tutorial = false;
    // Frames the tutorial may take before it is cut short.
    long long maxTutorialFrames = 60LL * 60 * 10;
};

// What the command line asks of a bot run (app/ fills it from its options).
struct AutoplayCommand {
    bool autoplay = false;
    bool headless = false;
    // A screenshot is asked for: headless games must draw.
    bool screenshot = false;
    // The data folder given on the command line; empty: the bot plays in its own private folder.
    std::string dataDir;
    int games = 1;
    std::optional<std::uint64_t> seed;
    // Empty: the gameplay scene.
    std::string scene;
    // Frames the engine runs at most; negative: until the player quits.
    long long frames = -1;
    // The bot plays the tutorial before its games.
    bool tutorial = false;
};

struct GameSummary {
    // Counting from 1.
    int game = 0;
    std::uint64_t seed = 0;
    int score = 0;
    // Shapes the bot placed, and quarter turns it made.
    int moves = 0;
    int turns = 0;
    // The stage as the player sees it (the first stage is 1); 0 when the scene has no stages.
    int stage = 0;
    long long frames = 0;
    // Unscaled game time in seconds (frames of 1/60 s when headless).
    double seconds = 0;
    // BoardDigest of the board when the game ended (before any game-over animation empties it).
    std::uint64_t boardDigest = 0;
    // Cells of that board that exist (holes left out) and those of them that hold no block.
    int boardCells = 0;
    int emptyCells = 0;
    // Empty for a game that ended in a game over; otherwise why it was stopped.
    std::string capped;
    // The tutorial's run rather than a game: moves counts its actions, stage its steps.
    bool tutorial = false;
};

class AutoplaySession {
public:
    AutoplaySession(engine::Engine& engine, AutoplayOptions options, std::ostream* out = nullptr);
    ~AutoplaySession();
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;

    // Seeds and loads the first game at once; the games then run in the engine's frame loop. False
    // (with the reason in Error()) when the scene is unknown.
    bool Begin();
    // Steps fixed 1/60 s frames until every game is played or maxFrames pass (negative: no limit).
    // A game still running at the limit is summed up as capped. Returns the summaries.
    const std::vector<GameSummary>& RunHeadless(long long maxFrames = -1);
    // Sums up the running game as stopped for `reason` (the loop ended early) and prints the total.
    void StopEarly(const std::string& reason);

    bool IsDone() const { return done_; }
    const std::vector<GameSummary>& Summaries() const { return summaries_; }
    // The tutorial's run, once it has ended (with AutoplayOptions::tutorial).
    const std::optional<GameSummary>& TutorialSummary() const { return tutorialSummary_; }
    const std::string& Error() const { return error_; }
    // "total: ..." over the games played so far (wall time included; it is the only line that varies).
    std::string TotalLine() const;

    // Called by the session's frame-loop object.
    void Tick();
    void LateTick();

    // "game 1 (seed 7): score 340, moves 41, turns 2, stage 2, duration 112.4 s (6744 frames), board
    // 5c0e...", with ", capped: <why>" appended for a capped game. The tutorial's run reads "tutorial
    // (seed 7): steps 8, actions 9, turns 1, duration ...".
    static std::string FormatSummary(const GameSummary& summary);
    // The board's rules-grid digest (model::Digest): a stable 64-bit hash of every cell, a hole or its
    // stack height and block types bottom first.
    static std::uint64_t BoardDigest(const Board& board);

    // The command-line entry points: Configure adjusts the engine set-up for --autoplay (headless games
    // draw nothing unless a screenshot is asked for, and the bot's games never touch the player's
    // settings); Run plays command.games games in the running engine and returns the exit code.
    static void Configure(engine::EngineConfig& config, const AutoplayCommand& command);
    static int Run(engine::Engine& engine, const AutoplayCommand& command);

private:
    void OnSceneLoaded(const std::string& name);
    // Whether games start from the menu (see AutoplayOptions::scene).
    bool ThroughMenus() const;
    void OnFrontDoorScene(const std::string& name);
    // The tutorial's bot instead of the game's, when the scene opened with the tutorial.
    bool StartTutorial();
    void FinishTutorial(std::string capped);
    void RecordTutorial(std::string capped);
    void StartGame();
    void EndGame(std::string capped);
    void FinishGame();
    void Finish();
    void Print(const std::string& line);

    // The engine that runs this session; it outlives the session (app and tests make it first).
    engine::Engine* engine_;
    AutoplayOptions options_;
    // The caller's stream for the report (null: none); the caller keeps it for the whole run.
    std::ostream* out_;
    engine::Ref<engine::GameObject> director_;
    engine::Connection sceneLoaded_;
    engine::Ref<ShapeTray> tray_;
    engine::Connection noMoreMoves_;
    engine::Ref<AutoPlayer> bot_;
    engine::Ref<TutorialPlayer> tutorialBot_;
    engine::Ref<TutorialManager> tutorialManager_;
    bool inTutorial_ = false;
    int tutorialTurns_ = 0;
    int tutorialSteps_ = 0;
    std::optional<GameSummary> tutorialSummary_;
    engine::Ref<GameManager> driver_;
    engine::Connection gameOver_;
    FrontDoorPilot pilot_;

    std::vector<GameSummary> summaries_;
    int gameIndex_ = 0;
    bool loading_ = false;
    bool reseedPending_ = false;
    bool ended_ = false;
    bool done_ = false;
    // Between StartGame and FinishGame.
    bool inGame_ = false;
    // Every game is played and the menu is back: the run ends in the next frame.
    bool finishPending_ = false;
    std::string capped_;
    std::string error_;
    long long gameFrames_ = 0;
    long long idleFrames_ = 0;
    int endFrames_ = 0;
    int lastMoves_ = 0;
    double gameStart_ = 0;
    bool hasDigest_ = false;
    std::uint64_t digest_ = 0;
    int finalCells_ = 0, finalEmpty_ = 0;
    // Keeps the digest and the cell counts of the board as the game ends.
    void TakeFinalBoard(const Board& board);
    double wallStart_ = 0;
};

} // namespace tessara
