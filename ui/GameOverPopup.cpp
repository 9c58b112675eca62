/*
 * Builds the game-over screen in code and runs its timed effects. Build wires the parts on an
 * inactive root and activates it last, which lets OnEnable start the reward sequence; Init
 * supplies the scores and callbacks and starts the celebration when the high score is beaten.
 * Reward sequence and celebration are separate routines that both switch the menu button. The
 * multiplier scale's needle is a Niddle component, which receives the zone ranges and a pointer to
 * this popup.
 */
#include "ui/GameOverPopup.h"

#include "core/ReducedMotion.h"
#include "ui/PortraitFrame.h"

#include "ui/Niddle.h"
#include "ui/PopupTemplates.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "ui/Pressclick.h"

#include "engine/anim/Tween.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>
#include <utility>
#include <vector>

namespace tessara {

// Meant to be called once for each screen, since every call adds further click listeners to the
// buttons.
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
    // The comparison is strict: 900 against a best of 900 starts nothing, 901 does. The label
    // still shows the best passed in, which the celebration then fades out.
    if (highscore < currentScore) celebration_ = StartRoutine(HighscoreCelebration());
}

// Build leaves the button hidden, and it appears only when there is a function to run, so a screen
// without a coach shows no dead button.
void GameOverPopup::SetCoach(std::function<void()> open) {
    engine::Button* coach = coachButton.Get();
    if (!coach || !open) return;
    coach->onClick.Add(*this, [open = std::move(open)] { open(); });
    coach->gameObject().SetActive(true);
}

void GameOverPopup::Pressclick() {
    // A name before :: is looked up among types and namespaces only, so this reaches the class
    // Pressclick and not the method it stands in; the call is no recursion.
    Pressclick::Store();
}

void GameOverPopup::Panel_Off() {
    gameObject().SetActive(false);
}

void GameOverPopup::ShowScore(int score) {
    if (engine::Text* text = currentScoreText.Get()) text->SetText(std::to_string(score));
}

// Runs on each activation, so the reward panel comes up again when the screen returns after the
// leaderboard or the connect popup had hidden it.
void GameOverPopup::OnEnable() {
    StartRoutine(RewardPanelRoutine());
}

void GameOverPopup::SetMenuButtonVisible(bool visible) {
    if (engine::Button* menu = menuButton.Get()) menu->gameObject().SetActive(visible);
}

// Counted from activation, the decline control appears at 3 s, the panel goes at 7 s and the menu
// button returns at 7.5 s. Each Ref is read again after its wait, because the object may have been
// destroyed meanwhile.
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

// With highscoreAnimDuration at 1, the sound, fade and move start together after 1 s and the menu
// button returns after 2 s.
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
        // Build gives both numbers the same parent and anchor, so taking over the high score's y
        // puts the score exactly in its place, from 420 down to 120.
        auto* from = current->GetComponent<engine::RectTransform>();
        auto* to = high->GetComponent<engine::RectTransform>();
        if (from && to)
            engine::Tweens::AnchorPosY(*from, to->anchoredPosition.y,
                                       ReducedMotion::MoveTime(highscoreAnimDuration));
    }
    // Waits the full duration whatever MoveTime returned for the move, so the fade can finish
    // before the menu button returns.
    co_await engine::WaitForSeconds(highscoreAnimDuration);
    SetMenuButtonVisible(true);
}

namespace {

// The reward panel: a multiplier scale with seven zones, the needle swinging over it, the watch-video
// control and the decline control.
void BuildRewardPanel(GameOverPopup& popup, engine::Transform& parent) {
    engine::Image* panel = MakePanel(parent, "RewardPanel", {0.5f, 0.5f}, {0, -320}, {940, 600});
    engine::Transform& t = panel->transform();
    MakeText(t, "RewardTitle", "MULTIPLY YOUR SCORE", 52, {0.5f, 1}, {0, -60}, {900, 80}, UiColors::Accent);

    // Seven zones across 630 units: the middle one pays most.
    static constexpr struct {
        const char* tag;
        float width;
        engine::Color color;
    } zones[] = {{"2x", 105, {0.3f, 0.55f, 0.85f, 1}}, {"3x", 105, {0.3f, 0.75f, 0.45f, 1}},
                 {"4x", 70, {0.95f, 0.6f, 0.2f, 1}},   {"5x", 70, {0.9f, 0.3f, 0.3f, 1}},
                 {"4x", 70, {0.95f, 0.6f, 0.2f, 1}},   {"3x", 105, {0.3f, 0.75f, 0.45f, 1}},
                 {"2x", 105, {0.3f, 0.55f, 0.85f, 1}}};
    auto* niddleObject = engine::GameObject::Create("Niddle");
    auto* niddle = niddleObject->AddComponent<Niddle>();
    float left = 0;
    for (const auto& zone : zones) {
        // The scale is centred on x = 0 and runs from -315 to 315. The 5x zone has left = 280 and
        // width 70, so its centre is -315 + 280 + 35 = 0.
        const float centre = -315 + left + zone.width / 2;
        engine::RectTransform* rect =
            MakeRect(t, std::string("Zone") + zone.tag, {0.5f, 0.5f}, {centre, 80}, {zone.width - 4, 90});
        rect->gameObject().AddComponent<engine::Image>()->color = zone.color;
        MakeText(rect->transform(), "ZoneLabel", zone.tag, 40, {0.5f, 0.5f}, {0, 0}, {zone.width, 90});
        // The needle's ranges count from the scale's left end, 0 to 630, and use the full width,
        // not the drawn one that is 4 units narrower. The 5x zone is 280 to 350 and meets its
        // neighbours without a gap.
        niddle->zones.push_back({zone.tag, left, left + zone.width});
        left += zone.width;
    }
    niddleObject->transform().SetParent(&t, false);
    auto* needleRect = niddleObject->AddComponent<engine::RectTransform>();
    needleRect->SetFixed({0.5f, 0.5f}, {14, 140}, {-315, 80});
    niddleObject->AddComponent<engine::Image>()->color = engine::Color::White();
    niddle->popup = &popup;

    engine::Button* watch =
        MakeButton(t, "WatchVideoButton", "WATCH VIDEO", {0.5f, 0}, {0, 210}, {560, 120}, UiColors::Positive);
    watch->onClick.Add(*niddle, [niddle] { niddle->reward(); });
    engine::Button* decline =
        MakeButton(t, "NoThanksButton", "NO THANKS", {0.5f, 0}, {0, 60}, {360, 80}, UiColors::Neutral, 40);
    engine::Ref<engine::GameObject> panelObject(&panel->gameObject());
    // Declining only hides the panel. RewardPanelRoutine keeps running, so its menu button step
    // still waits for the timers.
    decline->onClick.Add(*decline, [panelObject] {
        if (engine::GameObject* p = panelObject.Get()) p->SetActive(false);
    });
    // Stays hidden until RewardPanelRoutine shows it after 3 seconds.
    decline->gameObject().SetActive(false);

    popup.reward = &panel->gameObject();
    popup.nothanks = &decline->gameObject();
}

} // namespace

engine::GameObject* GameOverPopup::Build(engine::Transform* parent) {
    engine::GameObject* root = MakePopupRoot("GameOverPopup", parent);
    // The component goes on an inactive root so that its references are set before it wakes.
    root->SetActive(false);
    auto* popup = root->AddComponent<GameOverPopup>();
    MakeBackdrop(root->transform());
    // Laid out for the portrait canvas; a landscape game canvas scales the whole screen down evenly.
    engine::Transform& t = PortraitFrame::Create(root->transform())->transform();
    MakeText(t, "Title", "GAME OVER", 120, {0.5f, 1}, {0, -260}, {1000, 160}, UiColors::Accent);
    // Each caption is a child of its number, so that it moves or fades with it in the celebration.
    popup->currentScoreText = MakeText(t, "CurrentScoreText", "0", 150, {0.5f, 0.5f}, {0, 420}, {900, 180});
    MakeText(popup->currentScoreText->transform(), "ScoreLabel", "SCORE", 56, {0.5f, 1}, {0, 20}, {800, 80},
             UiColors::Muted);
    popup->highscoreText = MakeText(t, "HighscoreText", "0", 90, {0.5f, 0.5f}, {0, 120}, {900, 120});
    MakeText(popup->highscoreText->transform(), "HighscoreLabel", "BEST", 48, {0.5f, 1}, {0, 20}, {800, 70},
             UiColors::Muted);

    BuildRewardPanel(*popup, t);

    popup->menuButton =
        MakeButton(t, "MenuButton", "MENU", {0.5f, 0}, {-220, 200}, {380, 140}, UiColors::Accent, 60);
    popup->leaderboardButton = MakeButton(t, "LeaderboardButton", "LEADERBOARD", {0.5f, 0}, {220, 200},
                                          {400, 140}, UiColors::Neutral, 40);
    engine::Button* restart =
        MakeButton(t, "RestartButton", "RESTART", {0.5f, 0}, {0, 380}, {380, 120}, UiColors::Neutral, 48);
    engine::Button* coach =
        MakeButton(t, "CoachButton", "REPLAY", {0.5f, 0}, {0, 65}, {440, 100}, UiColors::Positive, 44);
    coach->gameObject().SetActive(false);
    popup->coachButton = coach;
    // Kept in the layout but hidden: the screen offers no restart.
    restart->gameObject().SetActive(false);
    popup->restartButton = restart;
    // The names must match those given to the objects above, which therefore have to exist by now.
    // Only the first entry spells out std::pair: the list's element type is deduced from it, and
    // the other braces convert to that type.
    for (auto [name, id] : {std::pair{"Title", "gameover.title"},
                            {"ScoreLabel", "gameover.score"},
                            {"HighscoreLabel", "menu.best"},
                            {"RewardTitle", "gameover.multiply"},
                            {"WatchVideoButton", "cooldown.watch"},
                            {"NoThanksButton", "gameover.nothanks"},
                            {"MenuButton", "gameover.menu"},
                            {"LeaderboardButton", "menu.leaderboard"},
                            {"RestartButton", "settings.restart"},
                            {"CoachButton", "gameover.coach"}})
        LocalizeChild(*root, name, id);
    // Comes last because OnEnable starts the reward routine, which at once uses reward and
    // menuButton.
    root->SetActive(true);
    return root;
}

} // namespace tessara
