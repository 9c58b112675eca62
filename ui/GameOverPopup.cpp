#include "ui/GameOverPopup.h"

#include "ui/Pressclick.h"

#include "engine/anim/Tween.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace tessara {

void GameOverPopup::Init(int currentScore, int highscore, std::function<void()> restartCallback,
                         std::function<void()> menuCallback) {
    finalScore_ = currentScore;
    restartCallback_ = std::move(restartCallback);
    if (engine::Button* menu = menuButton.Get()) {
        // The mark is stored before the menu callback leaves the scene.
        menu->onClick.Add(*this, [this] { Pressclick(); });
        menu->onClick.Add(*this, [callback = std::move(menuCallback)] {
            if (callback) callback();
        });
    }
    if (engine::Button* leaderboard = leaderboardButton.Get())
        leaderboard->onClick.Add(*this, [this] { ShowLeaderboard(); });
    ShowScore(currentScore);
    if (engine::Text* text = highscoreText.Get()) text->SetText(std::to_string(highscore));
    if (highscore < currentScore) celebration_ = StartRoutine(HighscoreCelebration());
}

void GameOverPopup::Pressclick() {
    Pressclick::Store();
}

void GameOverPopup::Panel_Off() {
    gameObject().SetActive(false);
}

void GameOverPopup::ShowLeaderboard() {
    engine::Log::Info("The leaderboard is not available yet");
}

void GameOverPopup::ShowScore(int score) {
    if (engine::Text* text = currentScoreText.Get()) text->SetText(std::to_string(score));
}

void GameOverPopup::OnEnable() {
    StartRoutine(RewardPanelRoutine());
}

void GameOverPopup::SetMenuButtonVisible(bool visible) {
    if (engine::Button* menu = menuButton.Get()) menu->gameObject().SetActive(visible);
}

engine::Routine GameOverPopup::RewardPanelRoutine() {
    if (engine::GameObject* panel = reward.Get()) panel->SetActive(true);
    SetMenuButtonVisible(false);
    co_await engine::WaitForSeconds(3);
    if (engine::GameObject* decline = nothanks.Get()) decline->SetActive(true);
    co_await engine::WaitForSeconds(4);
    if (engine::GameObject* panel = reward.Get()) panel->SetActive(false);
    co_await engine::WaitForSeconds(0.5);
    SetMenuButtonVisible(true);
}

engine::Routine GameOverPopup::HighscoreCelebration() {
    SetMenuButtonVisible(false);
    co_await engine::WaitForSeconds(highscoreAnimDuration);
    OnHighscoreAudio.Invoke();
    engine::Text* high = highscoreText.Get();
    engine::Text* current = currentScoreText.Get();
    if (high) {
        // The high score goes together with its caption.
        std::vector<engine::Text*> texts;
        high->gameObject().GetComponentsInChildren(texts, true);
        for (engine::Text* text : texts)
            engine::Tweens::Fade(*text, 0.0f, highscoreAnimDuration);
    }
    if (high && current) {
        auto* from = current->GetComponent<engine::RectTransform>();
        auto* to = high->GetComponent<engine::RectTransform>();
        if (from && to) engine::Tweens::AnchorPosY(*from, to->anchoredPosition.y, highscoreAnimDuration);
    }
    co_await engine::WaitForSeconds(highscoreAnimDuration);
    SetMenuButtonVisible(true);
}

} // namespace tessara
