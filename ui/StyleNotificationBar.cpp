/*
 * Shows a banner for each unlock that the style manager announces. Awake registers the first
 * banner and installs an announcer that looks the live banner up on every call, so the announcer
 * holds no pointer to it. ShowNotification translates the name, puts the banner back at its start
 * and plays one sequence: appear, hold, fade, reset. OnDestroy stops that sequence and, for the
 * registered banner only, removes the announcer.
 */
#include "ui/StyleNotificationBar.h"

#include "core/ReducedMotion.h"

#include "ui/PopupTemplates.h"
#include "ui/SafeAreaPanel.h"
#include "ui/StyleTexts.h"

#include "progression/Style.h"
#include "progression/StyleData.h"
#include "progression/StyleManager.h"

#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

namespace tessara {

namespace {

// Shared by all banners. Being a function-local static, it is created on first use.
engine::Ref<StyleNotificationBar>& Registered() {
    static engine::Ref<StyleNotificationBar> instance;
    return instance;
}

// The name in the player's language of the style with this (English) name.
std::string ShownName(const std::string& styleName) {
    // A linear search by English name. A name that no available style has is shown as it was
    // given.
    for (const StyleManager::StylePtr& style : StyleManager::AvailableStyles())
        if (style->Data().StyleName() == styleName) return StyleTexts::Name(style->Data());
    return styleName;
}

} // namespace

StyleNotificationBar* StyleNotificationBar::Instance() {
    // A banner already marked for destruction counts as gone, so a new one can take its place
    // before the old one is removed.
    StyleNotificationBar* bar = Registered().Get();
    return bar && !bar->IsDestroyPending() ? bar : nullptr;
}

void StyleNotificationBar::Awake() {
    // The duplicate leaves before it registers or replaces the announcer, so the first banner goes
    // on working.
    if (Instance() && Instance() != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    Registered() = this;
    StyleManager::SetUnlockAnnouncer([](const std::string& styleName) {
        if (StyleNotificationBar* bar = Instance()) bar->ShowNotification(styleName);
    });
}

void StyleNotificationBar::Start() {
    ResetPosition();
}

void StyleNotificationBar::OnDestroy() {
    // The sequence's last callback uses this object, so it must not outlive the banner.
    sequence_.Kill();
    // A duplicate, or an old banner that has already been replaced, must not clear the
    // registration and announcer of the live one.
    if (Registered().Get() != this) return;
    Registered().Reset();
    StyleManager::SetUnlockAnnouncer(nullptr);
}

void StyleNotificationBar::ShowNotification(const std::string& styleName) {
    if (engine::Text* label = _styleName.Get()) label->SetText(ShownName(styleName));
    engine::RectTransform* rect = _rectTransform.Get();
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!rect || !group) return;
    // A second unlock while the banner is out starts the banner again.
    sequence_.Kill();
    // The slide starts from wherever the banner is, so it has to be back at hiddenY and opaque
    // first, even when the last run was cut off halfway through its fade.
    ResetPosition();
    sequence_ = engine::Tweens::Sequence();
    if (ReducedMotion::On()) {
        // No slide and no bounce: the banner fades in where it shows.
        rect->anchoredPosition.y = shownY;
        group->alpha = 0;
        sequence_.Append(engine::Tweens::Fade(*group, 1.0f, 0.4f));
    } else {
        sequence_.Append(engine::Tweens::AnchorPosY(*rect, shownY, 1.0f).SetEase(engine::Ease::OutBack));
    }
    // With the slide the whole run takes 1 + 1 + 1 = 3 seconds; with reduced motion 0.4 + 1 + 1 =
    // 2.4 seconds.
    sequence_.AppendInterval(1.0f)
        .Append(engine::Tweens::Fade(*group, 0.0f, 1.0f))
        .AppendCallback([this] { ResetPosition(); })
        .SetTarget(this);
}

// The position and the alpha are reset together: after the fade the banner becomes opaque again
// only at its hidden position.
void StyleNotificationBar::ResetPosition() {
    if (engine::RectTransform* rect = _rectTransform.Get()) rect->anchoredPosition.y = hiddenY;
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->alpha = 1;
}

StyleNotificationBar* StyleNotificationBar::Build(engine::Transform& canvas) {
    // Inside the safe area, so that a notch never hides the banner.
    engine::RectTransform* area = engine::ui::CreateElement("StyleNotificationArea", &canvas);
    area->Stretch();
    area->gameObject().AddComponent<SafeAreaPanel>();
    engine::Image* panel =
        MakePanel(area->transform(), "StyleNotificationBar", {0.5f, 1}, {0, hiddenY}, {860, 170});
    panel->raycastTarget = false;
    auto* bar = panel->gameObject().AddComponent<StyleNotificationBar>();
    // These references are filled after the component has been added, so Awake must not rely on
    // them.
    bar->_rectTransform = panel->gameObject().GetComponent<engine::RectTransform>();
    bar->_canvasGroup = panel->gameObject().AddComponent<engine::CanvasGroup>();
    // The banner lies over other UI, so touches have to pass through it.
    bar->_canvasGroup.Get()->blocksRaycasts = false;
    engine::Transform& t = panel->transform();
    Localize(MakeText(t, "NewStyleLabel", "", 38, {0.5f, 1}, {0, -42}, {800, 56}, UiColors::Accent),
             "styles.newstyle");
    bar->_styleName = MakeText(t, "StyleNameLabel", "", 62, {0.5f, 0}, {0, 55}, {800, 80});
    return bar;
}

} // namespace tessara
