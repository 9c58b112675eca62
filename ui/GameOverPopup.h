#pragma once
// The screen the session driver opens when a game has ended: the final score and the high score held
// before the game, a celebration when the score beat it, a reward panel with the multiplier needle
// that is offered for a few seconds each time the screen becomes visible, and the way back to the
// main menu. The leaderboard button opens the leaderboard for a logged-in player and the connect popup
// otherwise (ui/GameOverLeaderboard.cpp).

#include "engine/anim/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <functional>
#include <optional>

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace tessara {

struct PlayRecord;

class GameOverPopup : public engine::Component {
public:
    static constexpr const char* Path = "Popups/GameOverPopup";
    // The screen's template (registered under Path by ui/PopupRegistry).
    static engine::GameObject* Build(engine::Transform* parent);

    engine::Ref<engine::Text> currentScoreText;
    engine::Ref<engine::Text> highscoreText;
    // Present in the layout and never wired: the screen offers no restart.
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Button> menuButton;
    engine::Ref<engine::Button> leaderboardButton;
    // Opens the coach's replay of the game; hidden until SetCoach gives it something to open.
    engine::Ref<engine::Button> coachButton;
    // Raised where the new-high-score fanfare plays (the audio manager listens once it exists).
    engine::Event<> OnHighscoreAudio;
    // The reward panel (holding the needle) and its decline control.
    engine::Ref<engine::GameObject> reward;
    engine::Ref<engine::GameObject> nothanks;
    // A scene value the screen never reads.
    int Screen_No = 0;
    // Timing of each half of the high-score celebration, in seconds.
    float highscoreAnimDuration = 0.8f;

    // Called once right after the screen is created. restartCallback is kept and never used.
    void Init(int currentScore, int highscore, std::function<void()> restartCallback,
              std::function<void()> menuCallback);
    // Shows the coach button; a press runs `open`.
    void SetCoach(std::function<void()> open);
    // Stores "Okpress" = 1 for the main menu's post-game popup.
    void Pressclick();
    // Hides the screen.
    void Panel_Off();
    // The leaderboard (through the social-network login when needed).
    void ShowLeaderboard();
    // The open leaderboard and connect popups (empty when closed).
    engine::Ref<engine::GameObject> leaderboardPopup, facebookPopup;

    int FinalScore() const { return finalScore_; }
    // Writes a score in decimal into currentScoreText.
    void ShowScore(int score);
    bool IsCelebrating() const { return static_cast<bool>(celebration_); }

    // How the score was made (ui/GameOverRecord.cpp): the game's undos, boosters and accelerated
    // start under the score, the high score's own record under "best", and the seed (with the daily
    // challenge's date and that day's best) above the buttons. `bestRecord` is empty when the high
    // score was set before records were kept; `dailyBest` is shown for a daily challenge only.
    void ShowPlayRecord(const PlayRecord& record, const std::optional<PlayRecord>& bestRecord,
                        std::optional<int> dailyBest);
    engine::Ref<engine::Text> recordText, bestRecordText, originText;

protected:
    void OnEnable() override;

private:
    engine::Routine RewardPanelRoutine();
    engine::Routine HighscoreCelebration();
    void SetMenuButtonVisible(bool visible);
    // Hides this screen and opens the leaderboard under its parent, initialised after `delay` seconds.
    void ShowLeaderboardAfter(float delay);
    void OpenFacebookPopup();

    int finalScore_ = 0;
    std::function<void()> restartCallback_;
    engine::RoutineHandle celebration_;
};

} // namespace tessara
