/*
 * Moves a focus among a screen's controls and presses them from the keyboard. Update first drops a
 * focus that has become unusable, then handles at most one key action per frame. Move and
 * PressBack both ask Reachable for a fresh list, so controls that appeared, vanished or got
 * covered need no bookkeeping. Focus sets focused_ and its frame together.
 */
#include "ui/KeyboardNavigation.h"

#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiQueries.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace tessara {

namespace {

// Whether the pointer pressed at the control's centre would reach it (nothing covers it).
bool Reaches(engine::Selectable& control) {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) return false;
    // The hit may be a graphic inside the control, so its parents are walked until the control is
    // met. No hit counts as not reached.
    engine::Graphic* hit = events->Raycast(engine::ui::ScreenCenter(control.gameObject()));
    for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &control.gameObject()) return true;
    return false;
}

// Names of the controls Escape presses, most specific first.
constexpr std::string_view kBackNames[] = {"CancelButton", "NoButton", "XButton", "CloseButton",
                                           "PauseButton"};

} // namespace

std::vector<engine::Selectable*> KeyboardNavigation::Reachable() const {
    std::vector<engine::Selectable*> all, controls;
    gameObject().GetComponentsInChildren<engine::Selectable>(all, false);
    for (engine::Selectable* s : all)
        if (s->IsInteractable() && Reaches(*s)) controls.push_back(s);
    std::stable_sort(controls.begin(), controls.end(), [](engine::Selectable* a, engine::Selectable* b) {
        const engine::Vec2 pa = engine::ui::ScreenCenter(a->gameObject());
        const engine::Vec2 pb = engine::ui::ScreenCenter(b->gameObject());
        // Rows first (screen y grows upwards), with a little slack for controls of one row.
        if (std::abs(pa.y - pb.y) > 8) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return controls;
}

void KeyboardNavigation::Update() {
    const engine::Input& input = engine::Engine::Instance().input();
    engine::Selectable* current = focused_.Get();
    // A control can be disabled or covered while focused; dropping it here keeps Return from
    // pressing it below.
    if (current && (!current->IsInteractable() || !Reaches(*current))) Focus(nullptr);
    const bool arrows = arrowKeys;
    if (input.GetKeyDown(engine::Key::Tab) ||
        (arrows && (input.GetKeyDown(engine::Key::Down) || input.GetKeyDown(engine::Key::Right))))
        Move(1);
    else if (arrows && (input.GetKeyDown(engine::Key::Up) || input.GetKeyDown(engine::Key::Left)))
        Move(-1);
    else if (input.GetKeyDown(engine::Key::Return) || input.GetKeyDown(engine::Key::Space)) {
        if (engine::Selectable* target = focused_.Get()) {
            // Focus clears focused_, hence the local target. Nothing here touches the control
            // after its click has run.
            Focus(nullptr);
            target->Click();
        }
    } else if (input.GetKeyDown(engine::Key::Escape)) {
        PressBack();
    }
}

void KeyboardNavigation::Move(int step) {
    const std::vector<engine::Selectable*> controls = Reachable();
    if (controls.empty()) return;
    const auto it = std::find(controls.begin(), controls.end(), focused_.Get());
    const int n = static_cast<int>(controls.size());
    // With no focus, forward starts at the first control and backward at the last. Adding n keeps
    // the remainder from going negative: of 5 controls, (0 - 1 + 5) % 5 is 4 and (4 + 1 + 5) % 5
    // is 0.
    int index = it == controls.end() ? (step > 0 ? 0 : n - 1)
                                     : (static_cast<int>(it - controls.begin()) + step + n) % n;
    Focus(controls[static_cast<std::size_t>(index)]);
}

// Names form the outer loop, so a reachable CloseButton wins over a reachable PauseButton wherever
// they stand in the list.
bool KeyboardNavigation::PressBack() {
    const std::vector<engine::Selectable*> controls = Reachable();
    for (std::string_view name : kBackNames)
        for (engine::Selectable* control : controls)
            if (control->gameObject().name == name) {
                Focus(nullptr);
                return control->Click();
            }
    return false;
}

void KeyboardNavigation::Focus(engine::Selectable* control) {
    // The old frame goes first, so at most one exists; a null control stops after that.
    if (engine::GameObject* frame = frame_.Get()) engine::GameObject::Destroy(frame);
    frame_.Reset();
    focused_ = control;
    if (!control) return;
    engine::RectTransform* rect = engine::ui::CreateElement("FocusFrame", &control->transform());
    rect->Stretch(-12);
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->color = {1, 1, 1, 0.3f};
    image->cornerRadius = 24;
    image->raycastTarget = false;
    frame_ = &rect->gameObject();
}

// The frame hangs under the focused control, so it is removed separately from this component.
void KeyboardNavigation::OnDestroy() {
    if (engine::GameObject* frame = frame_.Get()) engine::GameObject::Destroy(frame);
}

} // namespace tessara
