#include "scenes/SplashScene.h"

#include "scenes/SceneLook.h"
#include "ui/PopupTemplates.h"
#include "ui/SplashScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

namespace tessara {

void BuildSplashScene() {
    CreateMainCamera();
    CreateBackground();
    engine::GameObject* canvas = CreateCanvas();
    engine::Transform& t = canvas->transform();
    // The component goes on before its children exist, so its references are set before it starts.
    auto* splash = canvas->AddComponent<SplashScreen>();

    engine::RectTransform* group = engine::ui::CreateElement("SplashGroup", &t);
    group->Stretch();
    engine::Transform& g = group->transform();
    MakeText(g, "Title", "TESSARA", 150, {0.5f, 0.5f}, {0, 220}, {1000, 220}, UiColors::Accent);
    Localize(MakeText(g, "Tagline", "", 56, {0.5f, 0.5f}, {0, 60}, {1000, 100}, UiColors::Muted),
             "splash.tagline");
    engine::Text* hint = Localize(
        MakeText(g, "SkipHint", "", 40, {0.5f, 0}, {0, 260}, {900, 70}, UiColors::Muted), "splash.skip");
    splash->splashGroup = &group->gameObject();
    splash->skipHint = &hint->gameObject();

    engine::RectTransform* panelRoot = engine::ui::CreateElement("PrivacyPanel", &t);
    panelRoot->Stretch();
    MakeBackdrop(panelRoot->transform());
    engine::Image* panel = MakePanel(panelRoot->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {940, 900});
    engine::Transform& p = panel->transform();
    Localize(MakeText(p, "Title", "", 68, {0.5f, 1}, {0, -110}, {860, 120}, UiColors::Accent),
             "privacy.title");
    Localize(MakeText(p, "Body", "", 46, {0.5f, 0.5f}, {0, 90}, {820, 360}), "privacy.body")->SetWrap(true);
    splash->readPolicyButton = Localize(
        MakeButton(p, "ReadPolicyButton", "", {0.5f, 0}, {0, 270}, {560, 110}, UiColors::Neutral, 44),
        "privacy.read");
    splash->acceptButton =
        Localize(MakeButton(p, "AcceptButton", "", {0.5f, 0}, {0, 110}, {560, 130}, UiColors::Positive, 56),
                 "privacy.accept");
    splash->privacyPanel = &panelRoot->gameObject();
}

} // namespace tessara
