/*
 * Builds a message as its own canvas with a panel and a label, then counts it down and destroys
 * it. Show replaces the toast held by the weak handle, Update passes the fade to the canvas group
 * on the root, and OnDestroy releases the handle.
 */
#include "engine/ui/Toast.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// The toast on screen in the running engine (a weak handle: empty once it is gone).
Ref<Toast> shown;
// Above every canvas of the game.
constexpr int ToastSortOrder = 30000;
} // namespace

Toast* Toast::Current() {
    return shown.Get();
}

Toast* Toast::Show(std::string message, float seconds) {
    if (Toast* old = shown.Get()) GameObject::Destroy(&old->gameObject());
    GameObject* root = GameObject::Create("Toast");
    root->DontDestroyOnLoad();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortOrder = ToastSortOrder;
    auto* group = root->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;

    GameObject* panel = GameObject::Create("ToastPanel", &root->transform());
    auto* panelRect = panel->AddComponent<RectTransform>();
    panelRect->SetFixed({0.5f, 0}, {900, 140}, {0, 260});
    auto* background = panel->AddComponent<Image>();
    background->color = {0.15f, 0.15f, 0.15f, 0.85f};
    background->raycastTarget = false;

    GameObject* label = GameObject::Create("ToastText", &panel->transform());
    label->AddComponent<RectTransform>()->Stretch(24);
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(44);
    // Copied here because the string is moved into the toast further down.
    text->SetText(message);
    text->color = Color::White();

    auto* toast = root->AddComponent<Toast>();
    toast->message_ = std::move(message);
    // A zero or negative duration falls back to ShortSeconds.
    toast->seconds_ = seconds > 0 ? seconds : ShortSeconds;
    shown = toast;
    return toast;
}

// With seconds_ at 2 the fade starts at 1.5, and at 1.75 the result is 0.5. A toast shorter than
// FadeSeconds starts partly transparent: 0.25 seconds begins at 0.5.
float Toast::alpha() const {
    float fadeStart = seconds_ - FadeSeconds;
    if (elapsed_ <= fadeStart) return 1;
    return Clamp01((seconds_ - elapsed_) / FadeSeconds);
}

void Toast::Update() {
    elapsed_ += Time::unscaledDeltaTime();
    if (CanvasGroup* g = gameObject().GetComponent<CanvasGroup>()) g->alpha = alpha();
    if (elapsed_ >= seconds_) GameObject::Destroy(&gameObject());
}

// A replaced toast may be destroyed after Show has stored its successor, so it must not clear a
// handle that names another toast.
void Toast::OnDestroy() {
    if (shown.Get() == this) shown.Reset();
}

} // namespace engine
