/*
 * Builds the shared UI pieces on top of one another: MakeRect places an element, MakeText and
 * MakePanel add a component to it, and MakeButton puts a text inside a panel. The Localize
 * overloads then tie a finished label to a text id, finding a button's label by its name. The
 * backdrop and the popup root stretch over their parent instead of having a fixed size, so they
 * bypass MakeRect.
 */
#include "ui/PopupTemplates.h"

#include "infra/LocalizedText.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

namespace tessara {

using engine::Vec2;

engine::RectTransform* MakeRect(engine::Transform& parent, const std::string& name, Vec2 anchor,
                                Vec2 position, Vec2 size) {
    engine::RectTransform* rect = engine::ui::CreateElement(name, &parent);
    // Equal anchors make sizeDelta the whole size and not an addition to the parent's. With anchor
    // {0.5, 1}, position {0, -110} and size {860, 120} the box spans 50 to 170 units below the
    // parent's top edge.
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

engine::Text* MakeText(engine::Transform& parent, const std::string& name, const std::string& text,
                       float fontSize, Vec2 anchor, Vec2 position, Vec2 boxSize, engine::Color color) {
    engine::RectTransform* rect = MakeRect(parent, name, anchor, position, boxSize);
    auto* label = rect->gameObject().AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetBold(true);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->color = color;
    label->shadow = true;
    // Lets a longer translation shrink to stay inside boxSize.
    label->SetShrinkToFit(true);
    return label;
}

engine::Image* MakePanel(engine::Transform& parent, const std::string& name, Vec2 anchor, Vec2 position,
                         Vec2 size, engine::Color color) {
    engine::RectTransform* rect = MakeRect(parent, name, anchor, position, size);
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = 36;
    return image;
}

engine::Button* MakeButton(engine::Transform& parent, const std::string& name, const std::string& label,
                           Vec2 anchor, Vec2 position, Vec2 size, engine::Color color, float fontSize) {
    engine::Image* image = MakePanel(parent, name, anchor, position, size, color);
    // Replaces the panel's fixed 36 by a radius that follows the height: a button 150 high gets
    // 45.
    image->cornerRadius = size.y * 0.3f;
    auto* button = image->gameObject().AddComponent<engine::Button>();
    // Localize looks the label up by this exact name, so the suffix must be the same in both
    // places.
    engine::Text* text =
        MakeText(image->transform(), name + "Label", label, fontSize, {0.5f, 0.5f}, {0, 0}, size);
    text->shadow = false;
    return button;
}

engine::Text* Localize(engine::Text* label, const std::string& id) {
    if (label) LocalizedText::Attach(*label, id);
    return label;
}

engine::Button* Localize(engine::Button* button, const std::string& id) {
    if (!button) return nullptr;
    Localize(engine::ui::FindWidget<engine::Text>(&button->gameObject(), button->gameObject().name + "Label"),
             id);
    return button;
}

void LocalizeChild(engine::GameObject& root, const std::string& name, const std::string& id) {
    engine::GameObject* object = engine::ui::FindObject(&root, name);
    if (!object) return;
    // A button's text sits in a child object, so the button has to be tried before the object's
    // own Text.
    if (auto* button = object->GetComponent<engine::Button>()) {
        Localize(button, id);
        return;
    }
    Localize(object->GetComponent<engine::Text>(), id);
}

engine::Image* MakeBackdrop(engine::Transform& parent) {
    engine::RectTransform* rect = engine::ui::CreateElement("Backdrop", &parent);
    rect->Stretch();
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->color = UiColors::Dim;
    return image;
}

engine::GameObject* MakePopupRoot(const std::string& name, engine::Transform* parent) {
    engine::RectTransform* root = engine::ui::CreateElement(name, parent);
    root->Stretch();
    return &root->gameObject();
}

} // namespace tessara
