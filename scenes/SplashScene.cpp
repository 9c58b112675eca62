/*
 * Assembles the splash scene from a turning 3D block, a title group and a privacy panel, the last
 * two under one canvas. SplashScreen is the hub: the builder fills its pointers to the group,
 * block, skip hint, panel and two buttons, and the component works on those objects from then on.
 * Order matters for sound, as the attacher is made before the canvas and attached once the buttons
 * exist.
 */
#include "scenes/SplashScene.h"

#include "scenes/SceneAudio.h"
#include "scenes/SceneLook.h"
#include "ui/BlackArea.h"
#include "ui/CanvasFit.h"
#include "ui/KeyboardNavigation.h"
#include "ui/PopupTemplates.h"
#include "ui/PresentationComponents.h"
#include "ui/SplashScreen.h"
#include "ui/audio/AudioAttacher.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

namespace tessara {

namespace {

// A block turning above the title: the game's cube, shaded like the board's.
engine::GameObject* BuildSpinningBlock() {
    engine::GameObject* block = engine::GameObject::Create("SplashBlock");
    // The view's 38 world units match the canvas's 1920, about 50.5 canvas units each, so y 6.5
    // lies roughly 328 above the middle, higher than the title at 220.
    block->transform().SetPosition({0, 6.5f, 0});
    // Tilted about x so that the cube does not face the camera flat on.
    block->transform().SetEulerAngles({-30, 0, 0});
    auto* mesh = block->AddComponent<engine::MeshRenderer>();
    mesh->boxes.push_back({{0, 0, 0}, {2.4f, 2.4f, 2.4f}, UiColors::Accent});
    block->AddComponent<ObjectSpinner>()->rotSpeed = 1.5f;
    return block;
}

} // namespace

void BuildSplashScene() {
    // The target height equals the canvas's reference height of 1920.
    CreateMainCamera()->gameObject().AddComponent<CameraScreenScaler>()->targetHeight = 1920;
    CreateBackground();
    engine::GameObject* block = BuildSpinningBlock();
    AudioAttacher* audio = AddSceneAudio();
    engine::GameObject* canvas = CreateCanvas();
    canvas->AddComponent<CanvasFit>();
    engine::Transform& t = canvas->transform();
    // The component goes on before its children exist, so its references are set before it starts.
    auto* splash = canvas->AddComponent<SplashScreen>();

    engine::RectTransform* group = engine::ui::CreateElement("SplashGroup", &t);
    group->Stretch();
    engine::Transform& g = group->transform();
    MakeText(g, "Title", "TESSARA", 150, {0.5f, 0.5f}, {0, 220}, {1000, 220}, UiColors::Accent);
    // The text is left empty here because the wording comes from the localization key.
    Localize(MakeText(g, "Tagline", "", 56, {0.5f, 0.5f}, {0, 60}, {1000, 100}, UiColors::Muted),
             "splash.tagline");
    // Localize returns the label it was given, which lets the hint be kept for SplashScreen below.
    engine::Text* hint = Localize(
        MakeText(g, "SkipHint", "", 40, {0.5f, 0}, {0, 260}, {900, 70}, UiColors::Muted), "splash.skip");
    // A row of tiles in colours drawn afresh each start.
    for (int i = 0; i < 5; ++i) {
        // Tiles are 120 apart and 96 wide, leaving gaps of 24; x runs -240, -120, 0, 120, 240,
        // which centres the row under the tagline.
        engine::Image* tile =
            MakePanel(g, "Tile", {0.5f, 0.5f}, {-240.0f + 120.0f * static_cast<float>(i), -120}, {96, 96},
                      engine::Color::White());
        tile->cornerRadius = 16;
        // The tiles are decoration and must not catch pointer input.
        tile->raycastTarget = false;
        tile->gameObject().AddComponent<RandomMaterial>()->materials = {UiColors::Accent,
                                                                        UiColors::Positive,
                                                                        {0.3f, 0.55f, 0.85f, 1},
                                                                        {0.9f, 0.3f, 0.3f, 1},
                                                                        {0.7f, 0.4f, 0.9f, 1}};
    }
    splash->splashGroup = &group->gameObject();
    splash->splashBlock = block;
    splash->skipHint = &hint->gameObject();

    // The panel is a sibling of the title group, not its child, so either can be shown or hidden
    // without the other.
    engine::RectTransform* panelRoot = engine::ui::CreateElement("PrivacyPanel", &t);
    panelRoot->Stretch();
    MakeBackdrop(panelRoot->transform());
    engine::Image* panel = MakePanel(panelRoot->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {940, 900});
    engine::Transform& p = panel->transform();
    Localize(MakeText(p, "Title", "", 68, {0.5f, 1}, {0, -110}, {860, 120}, UiColors::Accent),
             "privacy.title");
    // The body is a longer text in a box 820 wide, so it has to wrap.
    Localize(MakeText(p, "Body", "", 46, {0.5f, 0.5f}, {0, 90}, {820, 360}), "privacy.body")->SetWrap(true);
    splash->readPolicyButton = Localize(
        MakeButton(p, "ReadPolicyButton", "", {0.5f, 0}, {0, 270}, {560, 110}, UiColors::Neutral, 44),
        "privacy.read");
    splash->acceptButton =
        Localize(MakeButton(p, "AcceptButton", "", {0.5f, 0}, {0, 110}, {560, 130}, UiColors::Positive, 56),
                 "privacy.accept");
    splash->privacyPanel = &panelRoot->gameObject();
    BlackArea::CreateAll(t);
    // Attaching comes after both buttons are built, so that they are there to be given their
    // sounds.
    audio->Attach(*canvas);
    canvas->AddComponent<KeyboardNavigation>();
}

} // namespace tessara
