/*
 * Builds and runs a simple popup with a title, a text and a close button. Build creates the
 * elements and stores references to them; Init must follow, since it supplies the texts and
 * connects the button. Close then reports to the caller and destroys the popup.
 */
#include "ui/InfoPopup.h"

#include "ui/PopupTemplates.h"

#include "infra/LocalizedText.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

namespace tessara {

void InfoPopup::Init(const std::string& titleId, const std::string& bodyId, std::function<void()> onClose) {
    onClose_ = std::move(onClose);
    if (engine::Text* t = title.Get()) LocalizedText::Attach(*t, titleId);
    if (engine::Text* b = body.Get()) LocalizedText::Attach(*b, bodyId);
    if (engine::Button* close = closeButton.Get()) close->onClick.Add(*this, [this] { Close(); });
}

void InfoPopup::Close() {
    if (closed_) return;
    // Set before the callback, so a second press or a callback that itself calls Close cannot run
    // onClose_ twice.
    closed_ = true;
    // Runs while the popup's object has not yet been destroyed; an empty callback is skipped.
    if (onClose_) onClose_();
    engine::GameObject::Destroy(&gameObject());
}

engine::GameObject* InfoPopup::Build(engine::Transform* parent) {
    engine::RectTransform* root = engine::ui::CreateElement("Popup.Info", parent);
    root->Stretch();
    auto* popup = root->gameObject().AddComponent<InfoPopup>();
    MakeBackdrop(root->transform());
    engine::Image* panel = MakePanel(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {900, 620});
    engine::Transform& p = panel->transform();
    // Title and body stay blank until Init attaches their text ids.
    popup->title = MakeText(p, "Title", "", 76, {0.5f, 1}, {0, -100}, {840, 120}, UiColors::Accent);
    popup->body = MakeText(p, "Body", "", 50, {0.5f, 0.5f}, {0, 20}, {800, 200});
    popup->body->SetWrap(true);
    // The close label is the same for every use, so it is localised here and not in Init.
    popup->closeButton =
        Localize(MakeButton(p, "CloseButton", "", {0.5f, 0}, {0, 110}, {420, 130}, UiColors::Neutral, 54),
                 "common.close");
    return &root->gameObject();
}

} // namespace tessara
