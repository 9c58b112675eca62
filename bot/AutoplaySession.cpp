#include "bot/AutoplaySession.h"

#include "bot/AutoPlayer.h"
#include "bot/TutorialPlayer.h"
#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/GameRandom.h"
#include "core/ScoreManager.h"
#include "core/ShapeTray.h"
#include "core/StageManager.h"
#include "core/model/BoardDigest.h"
#include "infra/SceneNames.h"
#include "persistence/PlayerDataManager.h"
#include "ui/DailyRewardPopup.h"
#include "ui/GameManager.h"
#include "ui/tutorial/TutorialManager.h"

#include "engine/Engine.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>

#include <unistd.h>

namespace tessara {

namespace {

constexpr float HeadlessFrame = 1.0f / 60;

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The session's foothold in the frame loop; it survives the scene loads between games.
class AutoplayDirector : public engine::Component {
public:
    AutoplaySession* session = nullptr;

protected:
    void Update() override {
        if (session) session->Tick();
    }
    void LateUpdate() override {
        if (session) session->LateTick();
    }
};

// The folder the bot's games keep their data in when no --data-dir is given, so that they never
// touch the player's record; one per process, emptied before and after the run.
std::filesystem::path PrivateDataFolder() {
    return std::filesystem::temp_directory_path() /
           ("tessara-autoplay-" + std::to_string(static_cast<long long>(::getpid())));
}

} // namespace

AutoplaySession::AutoplaySession(engine::Engine& engine, AutoplayOptions options, std::ostream* out)
    : engine_(&engine), options_(std::move(options)), out_(out) {}

AutoplaySession::~AutoplaySession() {
    if (engine::GameObject* director = director_.Get()) {
        if (auto* component = director->GetComponent<AutoplayDirector>()) component->session = nullptr;
        engine::GameObject::Destroy(director);
    }
}

bool AutoplaySession::Begin() {
    if (!engine_->scenes().Has(options_.scene)) {
        error_ = "there is no scene '" + options_.scene + "' for the bot to play in";
        return false;
    }
    wallStart_ = WallSeconds();
    engine::GameObject* director = engine::GameObject::Create("AutoplaySession");
    director->DontDestroyOnLoad();
    director->AddComponent<AutoplayDirector>()->session = this;
    director_ = director;
    sceneLoaded_ =
        engine_->scenes().OnSceneLoaded.Connect([this](const std::string& name) { OnSceneLoaded(name); });

    // A replay asked for plays even when the record has the tutorial completed; without one the
    // bot's record counts it as done (as a game played would), so the scene opens as a normal game.
    if (options_.tutorial)
        TutorialManager::RequestReplay();
    else if (!PlayerDataManager::IsTutorialComplete())
        PlayerDataManager::SetTutorialCompleted();

    GameRandom::Instance().Seed(options_.seed);
    loading_ = true;
    engine_->scenes().LoadSceneNow(options_.scene);
    return error_.empty();
}

const std::vector<GameSummary>& AutoplaySession::RunHeadless(long long maxFrames) {
    for (long long frame = 0; !done_ && (maxFrames < 0 || frame < maxFrames); ++frame)
        engine_->Step(HeadlessFrame);
    if (!done_) StopEarly("stopped after " + std::to_string(maxFrames) + " frames");
    return summaries_;
}

bool AutoplaySession::ThroughMenus() const {
    return options_.scene == MainMenuSceneName || options_.scene == SplashSceneName;
}

void AutoplaySession::OnFrontDoorScene(const std::string& name) {
    loading_ = false;
    if (name == GameplaySceneName) {
        pilot_.Stop();
        // The tutorial's end loads the scene again: that is the first game.
        if (inTutorial_) {
            FinishTutorial("");
            return;
        }
        StartGame();
        return;
    }
    if (inGame_ && !done_) {
        EndGame("the scene changed to '" + name + "'");
        FinishGame();
    }
    if (gameIndex_ >= options_.games) {
        // Ends in the next frame, so that the menu has been drawn once (the last frame shows it).
        pilot_.Stop();
        finishPending_ = true;
        return;
    }
    // The policy on a first start, then whatever the menu offers before a game (the daily gift, an
    // offer, a question), then the play button.
    pilot_.Aim({"AcceptButton", DailyRewardPopup::okButtonName, "XButton", "CloseButton", "NoThanksButton",
                "PlayButton", "NewGameButton"});
}

void AutoplaySession::OnSceneLoaded(const std::string& name) {
    if (ThroughMenus()) {
        OnFrontDoorScene(name);
        return;
    }
    if (loading_) {
        StartGame();
        return;
    }
    // The tutorial's end loads the scene again: that is the first game.
    if (inTutorial_ && !done_) {
        FinishTutorial("");
        return;
    }
    // Something else changed the scene under the bot: the game in progress is over.
    if (!done_ && !ended_) {
        EndGame("the scene changed to '" + name + "'");
        FinishGame();
    }
}

void AutoplaySession::StartGame() {
    loading_ = false;
    ended_ = false;
    inGame_ = true;
    capped_.clear();
    gameFrames_ = idleFrames_ = 0;
    endFrames_ = lastMoves_ = 0;
    hasDigest_ = false;
    gameStart_ = engine_->time().unscaledTime;

    // The subscriptions to the previous game's objects (which may already be gone) end here.
    noMoreMoves_.Disconnect();
    gameOver_.Disconnect();

    ShapeTray* tray = engine_->world().FindObjectOfType<ShapeTray>();
    tray_ = tray;
    if (!tray) {
        error_ = "the scene '" + options_.scene + "' has no shape tray for the bot to play";
        done_ = true;
        if (options_.quitWhenDone) engine_->Quit();
        return;
    }
    // The session driver ends the game with its game over; a scene without one ends it when the tray
    // finds no move left.
    GameManager* driver = engine_->world().FindObjectOfType<GameManager>();
    driver_ = driver;
    if (driver)
        gameOver_ = driver->OnGameOver.Connect([this] {
            if (!ended_ && !inTutorial_) EndGame("");
        });
    // The board is final when the tray finds no move: its digest is taken then, before the game-over
    // animation empties it.
    noMoreMoves_ = tray->OnNoMoreMoves.Connect([this] {
        if (ShapeTray* t = tray_.Get(); t && t->board) TakeFinalBoard(*t->board);
        if (!ended_ && !driver_) EndGame("");
    });
    if (StartTutorial()) return;
    bot_ = engine::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
}

bool AutoplaySession::StartTutorial() {
    TutorialManager* tutorial = engine_->world().FindObjectOfType<TutorialManager>();
    if (!options_.tutorial || tutorialSummary_ || !tutorial || !tutorial->IsRunning()) return false;
    inTutorial_ = true;
    tutorialManager_ = tutorial;
    tutorialBot_ = engine::GameObject::Create("TutorialPlayer")->AddComponent<TutorialPlayer>();
    return true;
}

void AutoplaySession::FinishTutorial(std::string capped) {
    RecordTutorial(std::move(capped));
    if (tutorialSummary_->capped.empty()) {
        // The scene has already loaded again as a normal game.
        StartGame();
        return;
    }
    // Cut short: the games go on without it.
    PlayerDataManager::SetTutorialCompleted();
    engine::SettingsStore& settings = engine_->settings();
    if (settings.HasKey(TutorialManager::ReplayKey)) settings.DeleteKey(TutorialManager::ReplayKey);
    reseedPending_ = true;
    loading_ = true;
    engine_->scenes().LoadScene(options_.scene);
}

void AutoplaySession::RecordTutorial(std::string capped) {
    GameSummary s;
    s.tutorial = true;
    s.seed = options_.seed + static_cast<std::uint64_t>(gameIndex_);
    if (const TutorialPlayer* bot = tutorialBot_.Get()) {
        lastMoves_ = bot->ActionsMade();
        tutorialTurns_ = bot->TurnsMade();
        tutorialSteps_ = bot->StepsPlayed();
    }
    s.moves = lastMoves_;
    s.turns = tutorialTurns_;
    s.stage = tutorialSteps_;
    s.frames = gameFrames_;
    s.seconds = engine_->time().unscaledTime - gameStart_;
    s.boardDigest = hasDigest_ ? digest_ : 0;
    s.capped = std::move(capped);
    tutorialSummary_ = s;
    Print(FormatSummary(s));
    inTutorial_ = false;
    if (TutorialPlayer* bot = tutorialBot_.Get()) bot->Stop();
}

void AutoplaySession::Tick() {
    if (done_ || loading_) return;
    if (!inGame_) {
        if (finishPending_) {
            Finish();
            return;
        }
        const std::string pressed = pilot_.Tick();
        if (pressed == "PlayButton" || pressed == "NewGameButton") reseedPending_ = true;
        if (pilot_.IdleFrames() >= options_.maxIdleFrames) {
            error_ = "the bot found nothing it knows to press on the scene '" +
                     engine_->scenes().activeSceneName() + "'";
            Finish();
        }
        return;
    }
    ++gameFrames_;
    if (inTutorial_) {
        if (gameFrames_ >= options_.maxTutorialFrames)
            FinishTutorial("frame limit of " + std::to_string(options_.maxTutorialFrames) + " reached");
        return;
    }
    if (!ended_) {
        const int moves = bot_ ? bot_->MovesMade() : 0;
        if (moves != lastMoves_) {
            lastMoves_ = moves;
            idleFrames_ = 0;
        } else {
            ++idleFrames_;
        }
        if (moves >= options_.maxMovesPerGame)
            EndGame("move limit of " + std::to_string(options_.maxMovesPerGame) + " reached");
        else if (gameFrames_ >= options_.maxFramesPerGame)
            EndGame("frame limit of " + std::to_string(options_.maxFramesPerGame) + " reached");
        else if (idleFrames_ >= options_.maxIdleFrames)
            EndGame("no shape placed for " + std::to_string(options_.maxIdleFrames) + " frames" +
                    (bot_ && bot_->IsStuck() ? " (the bot found no move it could make)" : ""));
        return;
    }
    // The last clear is scored one frame after it; the summary waits for that pass.
    const ScoreManager* score = engine_->world().FindObjectOfType<ScoreManager>();
    const bool scored = !score || (!score->IsPlayingLineClearCoroutine() && score->LineClearAmount() == 0);
    if (++endFrames_ >= options_.endSettleFrames && scored) FinishGame();
}

void AutoplaySession::LateTick() {
    // Seeded as late in the frame as possible, right before the scene of the next game is built.
    // The tutorial has ended and the first game's scene is about to be built: the board is final, and
    // the game is seeded as it would be without the tutorial.
    if (const TutorialManager* tutorial = tutorialManager_.Get();
        inTutorial_ && tutorial && tutorial->IsFinished()) {
        if (ShapeTray* t = tray_.Get(); t && t->board && !hasDigest_) TakeFinalBoard(*t->board);
        // The bot goes with the scene: what it did is kept now.
        if (const TutorialPlayer* bot = tutorialBot_.Get()) {
            lastMoves_ = bot->ActionsMade();
            tutorialTurns_ = bot->TurnsMade();
            tutorialSteps_ = bot->StepsPlayed();
        }
        reseedPending_ = true;
    }
    if (!reseedPending_) return;
    reseedPending_ = false;
    GameRandom::Instance().Seed(options_.seed + static_cast<std::uint64_t>(gameIndex_));
}

void AutoplaySession::EndGame(std::string capped) {
    ended_ = true;
    endFrames_ = 0;
    capped_ = std::move(capped);
    if (AutoPlayer* bot = bot_.Get()) bot->Stop();
}

void AutoplaySession::FinishGame() {
    const engine::World& world = engine_->world();
    GameSummary s;
    s.game = gameIndex_ + 1;
    s.seed = options_.seed + static_cast<std::uint64_t>(gameIndex_);
    if (const ScoreManager* score = world.FindObjectOfType<ScoreManager>()) s.score = score->CurrentScore();
    if (const StageManager* stages = world.FindObjectOfType<StageManager>();
        stages && stages->StageCount() > 0)
        s.stage = stages->CurrentStage() + 1;
    if (const AutoPlayer* bot = bot_.Get()) {
        s.moves = bot->MovesMade();
        s.turns = bot->TurnsMade();
    }
    s.frames = gameFrames_;
    s.seconds = engine_->time().unscaledTime - gameStart_;
    if (!hasDigest_)
        if (const ShapeTray* tray = tray_.Get(); tray && tray->board) TakeFinalBoard(*tray->board);
    if (hasDigest_) {
        s.boardDigest = digest_;
        s.boardCells = finalCells_;
        s.emptyCells = finalEmpty_;
    }
    s.capped = capped_;
    summaries_.push_back(s);
    Print(FormatSummary(s));

    ended_ = false;
    inGame_ = false;
    if (ThroughMenus()) {
        // Back to the menu through the game-over screen; the menu starts the next game or ends the run.
        ++gameIndex_;
        pilot_.Aim({"NoThanksButton", "MenuButton"});
        return;
    }
    if (++gameIndex_ < options_.games) {
        reseedPending_ = true;
        loading_ = true;
        engine_->scenes().LoadScene(options_.scene);
        return;
    }
    Finish();
}

void AutoplaySession::Finish() {
    pilot_.Stop();
    done_ = true;
    Print(TotalLine());
    if (options_.quitWhenDone) engine_->Quit();
}

void AutoplaySession::StopEarly(const std::string& reason) {
    if (done_) return;
    if (inTutorial_) {
        RecordTutorial(reason);
    } else if (inGame_) {
        EndGame(reason);
        FinishGame();
    }
    if (!done_) {
        pilot_.Stop();
        done_ = true;
        Print(TotalLine());
    }
}

void AutoplaySession::Print(const std::string& line) {
    if (out_) *out_ << line << std::endl;
}

std::string AutoplaySession::TotalLine() const {
    long long score = 0, moves = 0, frames = 0;
    int best = 0, capped = 0;
    for (const GameSummary& s : summaries_) {
        score += s.score;
        moves += s.moves;
        frames += s.frames;
        best = std::max(best, s.score);
        if (!s.capped.empty()) ++capped;
    }
    const double wall = WallSeconds() - wallStart_;
    const double games = summaries_.empty() ? 1.0 : static_cast<double>(summaries_.size());
    std::ostringstream line;
    line << std::fixed << std::setprecision(1) << "total: " << summaries_.size() << " games, " << capped
         << " capped, score " << score << " (best " << best << ", mean " << static_cast<double>(score) / games
         << "), moves " << moves << ", frames " << frames << ", wall " << std::setprecision(2) << wall
         << " s, " << std::setprecision(1) << (wall > 0 ? static_cast<double>(moves) / wall : 0.0)
         << " moves/s";
    return line.str();
}

std::string AutoplaySession::FormatSummary(const GameSummary& s) {
    std::ostringstream line;
    if (s.tutorial) {
        line << "tutorial (seed " << s.seed << "): steps " << s.stage << ", actions " << s.moves << ", turns "
             << s.turns << ", duration " << std::fixed << std::setprecision(1) << s.seconds << " s ("
             << s.frames << " frames), board " << std::hex << std::setw(16) << std::setfill('0')
             << s.boardDigest;
        if (!s.capped.empty()) line << ", capped: " << s.capped;
        return line.str();
    }
    line << "game " << s.game << " (seed " << s.seed << "): score " << s.score << ", moves " << s.moves
         << ", turns " << s.turns << ", stage " << s.stage << ", duration " << std::fixed
         << std::setprecision(1) << s.seconds << " s (" << s.frames << " frames), board " << std::hex
         << std::setw(16) << std::setfill('0') << s.boardDigest;
    if (!s.capped.empty()) line << ", capped: " << s.capped;
    return line.str();
}

std::uint64_t AutoplaySession::BoardDigest(const Board& board) {
    return model::Digest(board.Grid());
}

void AutoplaySession::TakeFinalBoard(const Board& board) {
    const model::BoardGrid& grid = board.Grid();
    digest_ = model::Digest(grid);
    hasDigest_ = true;
    finalCells_ = finalEmpty_ = 0;
    for (int x = 0; x < grid.Size(); ++x)
        for (int y = 0; y < grid.Size(); ++y) {
            const GridCoord c{x, y};
            if (grid.IsHole(c)) continue;
            ++finalCells_;
            if (grid.Height(c) == 0) ++finalEmpty_;
        }
}

void AutoplaySession::Configure(engine::EngineConfig& config, const AutoplayCommand& command) {
    if (!command.autoplay) return;
    // Headless bot games have nobody to show pixels to; the null renderer keeps them fast.
    if (command.headless && !command.screenshot) config.render = engine::RenderMode::Null;
    if (command.dataDir.empty()) {
        config.inMemorySettings = true;
        std::error_code ignored;
        std::filesystem::remove_all(PrivateDataFolder(), ignored);
        config.dataDir = PrivateDataFolder().string();
    }
}

int AutoplaySession::Run(engine::Engine& engine, const AutoplayCommand& command) {
    // The private data folder goes once the game has had its last word, whatever the outcome.
    struct PrivateFolderCleanup {
        engine::Engine& engine;
        bool active;
        ~PrivateFolderCleanup() {
            if (!active) return;
            engine.NotifyQuit();
            std::error_code ignored;
            std::filesystem::remove_all(PrivateDataFolder(), ignored);
        }
    } cleanup{engine, command.dataDir.empty()};

    AutoplayOptions options;
    options.games = command.games;
    options.seed = command.seed ? *command.seed : GameRandom::Instance().CurrentSeed();
    options.scene = command.scene.empty() ? std::string(GameplaySceneName) : command.scene;
    options.quitWhenDone = true;
    options.tutorial = command.tutorial;
    AutoplaySession session(engine, options, &std::cout);
    if (!session.Begin()) {
        std::fprintf(stderr, "tessara: %s.\n", session.Error().c_str());
        return 2;
    }
    engine.Run(command.frames, command.headless ? HeadlessFrame : 0.0f);
    if (!session.IsDone())
        session.StopEarly(engine.QuitRequested() ? "the game was closed"
                                                 : "stopped after the --frames limit");
    if (!session.Error().empty()) {
        std::fprintf(stderr, "tessara: %s.\n", session.Error().c_str());
        return 1;
    }
    return 0;
}

} // namespace tessara
