/*
 * Swings a needle with an endless tween, maps its distance from the start position to a multiplier
 * zone each frame, and multiplies the final score by the last zone's number when the rewarded
 * video pays out.
 */
#include "ui/Niddle.h"

#include "monetisation/AdsManager.h"
#include "ui/GameOverPopup.h"

#include "engine/anim/Tween.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Animator.h"

namespace tessara {

void Niddle::Start() {
    startX_ = transform().localPosition().x;
    tween = engine::Tweens::LocalMoveX(transform(), startX_ + swingDistance, swingDuration)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Yoyo);
    if (!animator) animator = GetComponent<engine::Animator>();
}

void Niddle::Update() {
    const float offset = transform().localPosition().x - startX_;
    int inside = -1;
    // The upper bound is left out, so a needle on a shared border counts for the zone to the
    // right: with zones 0 to 100 and 100 to 200, offset 100 is in the second. Where zones overlap,
    // the last match wins.
    for (std::size_t i = 0; i < zones.size(); ++i)
        if (offset >= zones[i].minX && offset < zones[i].maxX) inside = static_cast<int>(i);
    // Between zones the index goes back to -1 while No keeps its last value, and coming back into
    // the same zone counts as entering it again.
    if (inside != currentZone_ && inside >= 0) EnterZone(zones[static_cast<std::size_t>(inside)].tag);
    currentZone_ = inside;
}

void Niddle::EnterZone(const std::string& tag) {
    static constexpr struct {
        const char* tag;
        int multiplier;
    } multipliers[] = {{"2x", 2}, {"3x", 3}, {"4x", 4}, {"5x", 5}};
    for (const auto& m : multipliers)
        if (tag == m.tag) No = m.multiplier;
}

void Niddle::reward() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // The screen may be gone when the reward arrives.
    ads->ShowRewarded(
        [self = engine::Ref<Niddle>(this)] {
            if (Niddle* needle = self.Get()) needle->Current_Multi();
        },
        {"reward double"});
}

void Niddle::Current_Multi() {
    engine::Tweens::PauseAll();
    if (GameOverPopup* screen = popup.Get()) screen->ShowScore(screen->FinalScore() * No);
}

} // namespace tessara
