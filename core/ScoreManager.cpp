#include "core/ScoreManager.h"

#include "core/Board.h"
#include "core/ReducedMotion.h"
#include "engine/Engine.h"
#include "engine/anim/Tween.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "infra/EventAggregator.h"
#include "infra/Messages.h"
#include "persistence/PlayerDataManager.h"

#include <algorithm>
#include <climits>
#include <string>

namespace tessara {
namespace {

// Seconds the cleared-tiles text keeps showing a clear before it returns to "0".
constexpr double TilesClearedDisplaySeconds = 2.0;
// A gratification of this many points is drawn twice as large as the template, 800 three times.
constexpr int GratificationSizeStep = 400;

int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// A live copy of the gratification template under the same parent, with the template's placement
// and look. The copy starts as invisible as the template.
engine::Text* CopyText(engine::Text& source) {
    engine::GameObject& from = source.gameObject();
    engine::GameObject* object = engine::GameObject::Create(from.name, from.transform().parent());
    object->layer = from.layer;
    object->transform().SetLocalPosition(from.transform().localPosition());
    object->transform().SetLocalRotation(from.transform().localRotation());
    object->transform().SetLocalScale(from.transform().localScale());
    if (auto* rect = from.GetComponent<engine::RectTransform>()) {
        auto* copy = object->AddComponent<engine::RectTransform>();
        copy->anchorMin = rect->anchorMin;
        copy->anchorMax = rect->anchorMax;
        copy->pivot = rect->pivot;
        copy->anchoredPosition = rect->anchoredPosition;
        copy->sizeDelta = rect->sizeDelta;
    }
    auto* text = object->AddComponent<engine::Text>();
    text->color = source.color;
    text->raycastTarget = source.raycastTarget;
    text->SetText(source.text());
    text->SetFontSize(source.fontSize());
    text->SetBold(source.bold());
    text->SetAlignment(source.alignment());
    text->SetWrap(source.wrap());
    text->SetOutlineWidth(source.outlineWidth());
    text->outlineColor = source.outlineColor;
    text->shadow = source.shadow;
    text->shadowColor = source.shadowColor;
    text->shadowOffset = source.shadowOffset;
    text->shadow = source.shadow;
    text->shadowColor = source.shadowColor;
    text->shadowOffset = source.shadowOffset;
    return text;
}

} // namespace

void ScoreManager::Init() {
    // A second call must not subscribe twice, which would score every clear twice: it replaces the
    // first call's subscriptions.
    subscriptions_.clear();
    subscriptions_.push_back(PlayerDataManager::OnDataCleared().Connect([this] { SetHighscoreText(); }));
    if (Board* b = board.Get()) {
        subscriptions_.push_back(b->OnLineCleared.Connect([this](int lineSize) { AddLineScore(lineSize); }));
        subscriptions_.push_back(
            b->OnSpecialCleared.Connect([this](int amount) { AddSpecialScore(amount); }));
    } else {
        engine::Log::Warning("ScoreManager has no board: clears will not be scored");
    }
    isInit_ = true;

    WriteScoreText(currentScore);
    SetHighscoreText();
    Write(tilesClearedText, "0");
    if (engine::Text* tmpl = scoreGratificationText.Get()) tmpl->color.a = 0;
}

void ScoreManager::OnDisable() {
    // Disabling stops the pending pass with its routine; the tiles it held join the next clear
    // instead of blocking every later pass.
    isPlayingLineClearCoroutine_ = false;
}

void ScoreManager::SetHighscoreText() {
    // The best shown is the record or this game's score once it has passed the record.
    Write(highscoreText, std::to_string(std::max(PlayerDataManager::HighScore(), currentScore)));
}

void ScoreManager::SetCurrentScore(int score, bool updateText) {
    const int old = currentScore;
    ChangeScore(score);
    if (updateText) {
        scoreTextAnim_.Kill();
        WriteScoreText(currentScore);
    }
    RaiseScoreChanged(ClampToInt(static_cast<long long>(currentScore) - old));
}

void ScoreManager::SetAcceleratedScore(int score) {
    const int old = currentScore;
    ChangeScore(score);
    RaiseScoreChanged(ClampToInt(static_cast<long long>(currentScore) - old));
    PlayScoreTextAnim(old);
}

bool ScoreManager::ValidateScore() const {
    if (guard_.Matches(currentScore)) return true;
    engine::Log::Warning("Score integrity check failed: the score was changed outside the score manager");
    return false;
}

void ScoreManager::DebugAddScore(int scoreToAdd) {
    SetCurrentScore(ClampToInt(static_cast<long long>(currentScore) + scoreToAdd), true);
}

void ScoreManager::AddLineScore(int lineSize) {
    AddClearedTiles(lineSize);
}

void ScoreManager::AddSpecialScore(int amount) {
    AddClearedTiles(amount);
}

void ScoreManager::AddClearedTiles(int count) {
    // A report of no tiles (a bomb with nothing around it) would only put an empty "+0" on screen
    // and a zero entry on the score stack.
    if (isBlocked_ || count <= 0) return;
    lineClearAmount_ = ClampToInt(static_cast<long long>(lineClearAmount_) + count);
    if (!isPlayingLineClearCoroutine_) lineClearRoutine_ = StartRoutine(LineClearRoutine());
}

void ScoreManager::CancelPendingClear() {
    if (!isPlayingLineClearCoroutine_) return;
    StopRoutine(lineClearRoutine_);
    isPlayingLineClearCoroutine_ = false;
    lineClearAmount_ = 0;
}

int ScoreManager::CalculateScore(int tiles) const {
    const int chunkSize = std::max(1, tilesPerMultiplierIteration);
    long long amount = 0;
    long long multiplier = 1;
    // 64-bit sums clamped at the end: a generous tuning must not overflow into a negative score.
    for (long long left = tiles; left > 0; left -= chunkSize) {
        const long long chunk = std::min<long long>(chunkSize, left);
        amount = std::min<long long>(amount + chunk * multiplier * scorePerLineTile, INT_MAX);
        multiplier = std::clamp<long long>(multipleLineMultiplier * (multiplier + multipleLineAddition),
                                           INT_MIN, INT_MAX);
    }
    return ClampToInt(amount);
}

engine::Routine ScoreManager::LineClearRoutine() {
    isPlayingLineClearCoroutine_ = true;
    // Every report of this frame (lines first, then the blasts they set off) joins this clear.
    co_await engine::NextFrame();

    Write(tilesClearedText, std::to_string(lineClearAmount_));
    const int amount = CalculateScore(lineClearAmount_);
    const int previousScore = currentScore;
    ChangeScore(ClampToInt(static_cast<long long>(currentScore) + amount));
    PlayGratification(amount, previousScore);
    RaiseScoreChanged(currentScore - previousScore);

    lineClearAmount_ = 0;
    isPlayingLineClearCoroutine_ = false;

    co_await engine::WaitForSeconds(TilesClearedDisplaySeconds);
    Write(tilesClearedText, "0");
}

void ScoreManager::ChangeScore(int score) {
    guard_.Change(currentScore, score);
    currentScore = score;
}

void ScoreManager::RaiseScoreChanged(int deltaScore) {
    OnScoreChanged.Invoke();
    currentScoreStack_.push_back(deltaScore);
    Events::EventAggregator::Publish(Events::ScoreChangedMessage{currentScore});
}

void ScoreManager::PlayGratification(int amount, int previousScore) {
    engine::Text* tmpl = scoreGratificationText.Get();
    if (!tmpl) {
        PlayScoreTextAnim(previousScore);
        return;
    }
    engine::Text* copy = CopyText(*tmpl);
    copy->SetText("+" + std::to_string(amount));
    // Bigger clears show bigger, up to a size that still fits on one line over the board.
    const float scale =
        std::min(static_cast<float>(amount) / GratificationSizeStep + 1, gratificationMaxScale);
    copy->SetFontSize(static_cast<float>(static_cast<int>(tmpl->fontSize() * scale)));

    engine::Ref<engine::Text> live(copy);
    engine::Transform& moved = copy->transform();
    // Reduced motion: the points fade where they appear instead of rising.
    const float riseTo = moved.localPosition().y + (ReducedMotion::On() ? 0 : gratificationHeight);
    engine::Tweens::Sequence()
        .Append(engine::Tweens::Fade(*copy, 1.0f, gratificationDuration * 0.5f))
        .AppendCallback([this, previousScore] { PlayScoreTextAnim(previousScore); })
        .Append(engine::Tweens::LocalMoveY(moved, riseTo, gratificationDuration))
        .Join(engine::Tweens::Fade(*copy, 0.0f, gratificationDuration))
        .AppendCallback([live] {
            if (engine::Text* t = live.Get()) engine::GameObject::Destroy(&t->gameObject());
        })
        .SetTarget(this);
}

void ScoreManager::PlayScoreTextAnim(int previousScore) {
    scoreTextAnim_.Kill();
    scoreTextAnim_ =
        engine::Tweens::Int(previousScore, currentScore, gratificationDuration, [this](int value) {
            WriteScoreText(value);
        }).SetTarget(this);
}

void ScoreManager::WriteScoreText(int score) {
    Write(scoreText, std::to_string(score));
    // "BEST" follows the shown score as soon as it passes the record.
    Write(highscoreText, std::to_string(std::max(PlayerDataManager::HighScore(), score)));
}

} // namespace tessara
