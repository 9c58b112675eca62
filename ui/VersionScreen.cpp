/*
 * Builds the whole version screen and connects it to the validator that will run it. The validator
 * sits on the root, and its fields are filled while the elements are made. The spinner starts
 * visible and the update popup hidden. The returned validator gives the caller access to the
 * finished screen.
 */
#include "ui/VersionScreen.h"

#include "online/VersionValidator.h"
#include "ui/PopupTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

namespace tessara {

namespace {
constexpr engine::Vec2 Centre{0.5f, 0.5f};
} // namespace

VersionValidator* VersionScreen::Build(engine::Transform& canvas,
                                       const std::vector<engine::GameObject*>& objectsToHide,
                                       engine::GameObject* leaderboardButton) {
    engine::RectTransform* root = engine::ui::CreateElement("VersionScreen", &canvas);
    root->Stretch();
    // The component is added before the elements it refers to exist, so its fields stay unset
    // until the lines below assign them.
    auto* validator = root->gameObject().AddComponent<VersionValidator>();
    engine::Transform& r = root->transform();

    MakeText(r, "Title", "TESSARA", 150, {0.5f, 1}, {0, -400}, {1000, 200}, UiColors::Accent);
    engine::RectTransform* loading = MakeRect(r, "Loading", Centre, {0, 0}, {1000, 400});
    engine::Image* ring =
        MakePanel(loading->transform(), "LoadingImage", Centre, {0, 60}, {160, 160}, UiColors::Accent);
    // Half the side would be 80 and make a circle, on which a rotation could not be seen; 30 keeps
    // a rounded square.
    ring->cornerRadius = 30;
    ring->raycastTarget = false;
    Localize(
        MakeText(loading->transform(), "LoadingText", "", 48, Centre, {0, -110}, {900, 80}, UiColors::Muted),
        "version.checking");
    validator->loadingImage = &ring->gameObject();

    engine::RectTransform* popupRoot = engine::ui::CreateElement("UpdatePopup", &r);
    popupRoot->Stretch();
    MakeBackdrop(popupRoot->transform());
    engine::Image* panel = MakePanel(popupRoot->transform(), "Panel", Centre, {0, 0}, {920, 820});
    engine::Transform& p = panel->transform();
    Localize(MakeText(p, "Title", "", 72, {0.5f, 1}, {0, -100}, {860, 120}, UiColors::Accent),
             "version.title");
    // In the 820-unit panel this text spans 340 to 640 from the bottom, between the update
    // button's top at 325 and the title's lower edge at 660. Moving one of them needs the others
    // checked.
    engine::Text* text = MakeText(p, "DisplayText", "", 48, Centre, {0, 80}, {820, 300});
    text->SetWrap(true);
    validator->displayText = text;
    validator->updateButton =
        Localize(MakeButton(p, "UpdateButton", "", {0.5f, 0}, {0, 260}, {560, 130}, UiColors::Positive, 56),
                 "version.update");
    validator->closeButton =
        Localize(MakeButton(p, "LaterButton", "", {0.5f, 0}, {0, 100}, {560, 110}, UiColors::Neutral, 46),
                 "version.later");
    // The validator's `canvas` is the update popup's root, not the `canvas` parameter, so
    // switching it leaves the rest of the screen alone.
    validator->canvas = &popupRoot->gameObject();
    popupRoot->gameObject().SetActive(false);

    for (engine::GameObject* object : objectsToHide)
        validator->objectsToHide.emplace_back(object);
    validator->leaderboardButton = leaderboardButton;
    return validator;
}

} // namespace tessara
