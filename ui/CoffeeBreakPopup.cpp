/*
 * Builds the notice as a centred panel with two texts, created with English wording and tied to
 * their keys by Localize, and returns it inactive, so the caller has to activate it to show it.
 */
#include "ui/CoffeeBreakPopup.h"

#include "ui/PopupTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tessara {

engine::GameObject* BuildCoffeeBreakPopup(engine::Transform& parent) {
    engine::Image* panel = MakePanel(parent, "CoffeeBreakPopup", {0.5f, 0.5f}, {0, 0}, {900, 320});
    engine::Transform& p = panel->transform();
    Localize(MakeText(p, "Title", "COFFEE BREAK!", 72, {0.5f, 0.5f}, {0, 60}, {840, 110}, UiColors::Accent),
             "coffee.title");
    Localize(MakeText(p, "Body", "A short ad is coming up.", 46, {0.5f, 0.5f}, {0, -60}, {840, 90}),
             "coffee.body");
    panel->gameObject().SetActive(false);
    return &panel->gameObject();
}

} // namespace tessara
