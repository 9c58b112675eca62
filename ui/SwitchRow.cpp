/*
 * Builds a settings row out of a button, a caption and a switch, and sets the switch's state. A
 * state change travels from Show to the toggle, from there through ToggleAnimated to the
 * animator's "On" flag, and the flag's handler slides the knob. A press on the row changes nothing
 * by itself, so the owner of the button must call Show.
 */
#include "ui/SwitchRow.h"

#include "core/ReducedMotion.h"

#include "ui/PopupTemplates.h"
#include "ui/ToggleAnimated.h"

#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace tessara {

void SwitchRow::Show(bool on) const {
    if (track) track->color = on ? SwitchColors::On : SwitchColors::Off;
    if (toggle) toggle->SetIsOn(on);
}

SwitchRow MakeSwitchRow(engine::Transform& panel, const char* name, const char* captionId, float y,
                        engine::Vec2 size, float captionSize) {
    SwitchRow row;
    row.button = MakeButton(panel, name, "", {0.5f, 1}, {0, y}, size, UiColors::Neutral);
    // The caption fills the row left of the switch and shrinks where a language runs long.
    const float captionWidth = size.x - 330;
    // With the default width of 800 the caption is 470 wide and ends at 510, while the switch
    // begins at 580.
    engine::Text* caption = MakeText(row.button->transform(), "Caption", "", captionSize, {0, 0.5f},
                                     {40 + captionWidth / 2, 0}, {captionWidth, size.y - 20});
    caption->SetAlignment(engine::TextAnchor::MiddleLeft);
    caption->SetShrinkToFit(true);
    Localize(caption, captionId);
    row.track =
        MakePanel(row.button->transform(), "Switch", {1, 0.5f}, {-130, 0}, {180, 84}, SwitchColors::Off);
    row.track->cornerRadius = 42;
    // Presses pass through the switch to the row's button, which is the one control that reacts.
    row.track->raycastTarget = false;
    row.toggle = row.track->gameObject().AddComponent<engine::Toggle>();
    row.toggle->interactable = false;
    engine::Image* knob =
        MakePanel(row.track->transform(), "Knob", {0.5f, 0.5f}, {-46, 0}, {72, 72}, engine::Color::White());
    knob->cornerRadius = 36;
    knob->raycastTarget = false;
    auto* animator = row.track->gameObject().AddComponent<engine::Animator>();
    engine::Ref<engine::RectTransform> knobRect(knob->gameObject().GetComponent<engine::RectTransform>());
    // Registered before ToggleAnimated is added, so its first flag is heard. At 46 the 72-unit
    // knob ends 8 units inside the 180-unit track.
    animator->OnBoolChanged("On", [knobRect](bool on) {
        if (engine::RectTransform* k = knobRect.Get())
            engine::Tweens::AnchorPosX(*k, on ? 46.0f : -46.0f, ReducedMotion::MoveTime(0.15f));
    });
    row.track->gameObject().AddComponent<ToggleAnimated>()->parameterName = "On";
    return row;
}

} // namespace tessara
