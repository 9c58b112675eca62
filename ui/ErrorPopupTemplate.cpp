/*
 * Assembles the error popup's widgets and hands the ones that change to the ErrorPopup component
 * on the root: the message, both buttons and the quit button's label. The title and the report
 * button get localised texts here, while the message starts empty.
 */
#include "ui/ErrorPopupTemplate.h"

#include "ui/PopupTemplates.h"

#include "online/ErrorPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

namespace tessara {

engine::GameObject* BuildErrorPopup(engine::Transform* parent) {
    engine::GameObject* root = MakePopupRoot("ErrorPopup", parent);
    auto* popup = root->AddComponent<ErrorPopup>();
    engine::Transform& t = root->transform();
    MakeBackdrop(t);
    engine::Image* panel = MakePanel(t, "Panel", {0.5f, 0.5f}, {0, 0}, {960, 760});
    engine::Transform& p = panel->transform();
    engine::Text* title = MakeText(p, "Title", "", 60, {0.5f, 1}, {0, -80}, {880, 90}, UiColors::Accent);
    Localize(title, "error.title");
    engine::Text* message = MakeText(p, "ErrorMessage", "", 40, {0.5f, 1}, {0, -310}, {860, 360});
    // Messages vary in length, so the text wraps within its 860-unit width.
    message->SetWrap(true);
    message->shadow = false;
    popup->ErrorMessage = message;
    // The buttons sit side by side, centred: one alone (try again) or both (force restart).
    engine::RectTransform* row = MakeRect(p, "Buttons", {0.5f, 0}, {0, 110}, {880, 120});
    auto* layout = row->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    // Two buttons of 420 with a gap of 40 fill the row's 880 units exactly; wider buttons or a
    // larger gap need a wider row.
    layout->spacing = 40;
    // The layout group positions the buttons, so both are made with a zero offset; without
    // stretching they keep their own width when one stands alone.
    layout->stretchChildren = false;
    layout->fitContent = true;
    engine::Transform& r = row->transform();
    popup->sendReportButton =
        MakeButton(r, "SendReportButton", "", {0.5f, 0.5f}, {0, 0}, {420, 120}, UiColors::Neutral, 40);
    Localize(popup->sendReportButton.Get(), "error.sendreport");
    engine::Button* quit =
        MakeButton(r, "QuitButton", "Ok", {0.5f, 0.5f}, {0, 0}, {420, 120}, UiColors::Accent);
    popup->quitButton = quit;
    // The component needs the caption as well as the button, and finds it by the button's name
    // with "Label" appended; renaming the button means changing this string too.
    popup->quitButtonText = engine::ui::FindWidget<engine::Text>(&quit->gameObject(), "QuitButtonLabel");
    return root;
}

} // namespace tessara
