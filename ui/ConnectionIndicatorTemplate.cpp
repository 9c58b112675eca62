/*
 * Builds a round badge and keeps its colour and sign in step with two animator flags. The animator
 * sits on the root and is shared by ConnectionIndicator and ConnectionIndicatorLook. A flag change
 * leads to Refresh, while Update counts how long a success has been showing and then hides the
 * badge. The root stays active, so the look can go on updating while the badge is hidden.
 */
#include "ui/ConnectionIndicatorTemplate.h"

#include "ui/PopupTemplates.h"

#include "online/ConnectionIndicator.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

namespace tessara {

namespace {
constexpr engine::Color Failed{0.86f, 0.22f, 0.24f, 1};
} // namespace

void ConnectionIndicatorLook::Start() {
    if (engine::Animator* a = animator.Get()) {
        a->OnBoolChanged(ConnectionIndicator::successFlag, [this](bool) { Refresh(); });
        a->OnBoolChanged(ConnectionIndicator::failedFlag, [this](bool) { Refresh(); });
    }
    // The callbacks report changes, so the state the flags already have is drawn here.
    Refresh();
}

void ConnectionIndicatorLook::Refresh() {
    engine::Animator* a = animator.Get();
    const bool success = a && a->GetBool(ConnectionIndicator::successFlag);
    const bool failed = a && a->GetBool(ConnectionIndicator::failedFlag);
    // A change of either flag restarts the count, so a new success gets its full display time.
    shownFor_ = 0;
    if (engine::Image* b = badge.Get()) {
        // Failure wins if both flags are set; with neither set the badge shows the neutral waiting
        // look.
        b->color = failed ? Failed : success ? UiColors::Positive : UiColors::Neutral;
    }
    if (engine::Text* t = label.Get()) t->SetText(failed ? "!" : success ? "\u2713" : "\u2022\u2022\u2022");
}

void ConnectionIndicatorLook::Update() {
    engine::Animator* a = animator.Get();
    engine::GameObject* shown = indicator.Get();
    if (!a || !shown || !shown->activeSelf()) return;
    // Unscaled time, so the badge also goes away while game time is stopped. A failure is not
    // timed here and stays up.
    const float dt = engine::Engine::Instance().time().unscaledDeltaTime;
    if (a->GetBool(ConnectionIndicator::successFlag)) {
        shownFor_ += dt;
        if (shownFor_ >= successShowTime) shown->SetActive(false);
    }
}

engine::GameObject* BuildConnectionIndicator(engine::Transform* parent) {
    // Top centre, between the menu's and the game's top-corner controls.
    engine::RectTransform* root = MakeRect(*parent, "ConnectionIndicator", {0.5f, 1}, {0, -95}, {110, 110});
    auto* indicator = root->gameObject().AddComponent<ConnectionIndicator>();
    auto* animator = root->gameObject().AddComponent<engine::Animator>();
    engine::Image* badge =
        MakePanel(root->transform(), "Badge", {0.5f, 0.5f}, {0, 0}, {110, 110}, UiColors::Neutral);
    // Half of 110, which makes the square badge a circle.
    badge->cornerRadius = 55;
    auto* button = badge->gameObject().AddComponent<engine::Button>();
    engine::Text* label =
        MakeText(badge->transform(), "BadgeLabel", "", 56, {0.5f, 0.5f}, {0, 0}, {100, 100});
    label->shadow = false;
    auto* look = root->gameObject().AddComponent<ConnectionIndicatorLook>();
    look->animator = animator;
    look->indicator = &badge->gameObject();
    look->badge = badge;
    look->label = label;
    // Both components get the badge and not the root: deactivating the root would stop their own
    // updates too.
    indicator->_indicator = &badge->gameObject();
    indicator->_animator = animator;
    indicator->_button = button;
    // Nothing to show until an operation begins.
    badge->gameObject().SetActive(false);
    return &root->gameObject();
}

} // namespace tessara
