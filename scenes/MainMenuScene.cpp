/*
 * Assembles the main menu in one pass: camera and background, audio, a canvas with its managers,
 * then the widgets, whose references are stored in the components that use them. The parent
 * matters: children of UiGroup belong to the menu's group, while the top bar and other direct
 * children of the canvas stay outside it. So does the order: button fields are filled before
 * gridButtons takes them, the top bar exists before it is looked up by name, and the audio
 * attacher gets the canvas near the end, when the buttons are on it.
 */
#include "scenes/MainMenuScene.h"

#include "scenes/SceneAudio.h"
#include "scenes/SceneLook.h"
#include "ui/BlackArea.h"
#include "ui/CanvasFit.h"
#include "ui/CanvasManager.h"
#include "ui/DailyRewardPopup.h"
#include "ui/KaleidoscopeBlit.h"
#include "ui/KeyboardNavigation.h"
#include "ui/MainMenuUI.h"
#include "ui/PlayHistoryPopup.h"
#include "ui/PopupRegistry.h"
#include "ui/PopupTemplates.h"
#include "ui/SafeAreaPanel.h"

#include "online/ConnectionIndicator.h"
#include "ui/SorvantoPromotions.h"
#include "ui/StyleNotificationBar.h"
#include "ui/SupportButton.h"
#include "ui/TopBarManager.h"
#include "ui/VersionScreen.h"
#include "ui/audio/AudioAttacher.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiQueries.h"

namespace tessara {

namespace {

using engine::Vec2;
constexpr Vec2 Centre{0.5f, 0.5f};
constexpr Vec2 Top{0.5f, 1};

// The energy and high score along the top of the screen; outside the menu's group, so it stays in
// view while popups are open.
void BuildTopBar(engine::Transform& canvas) {
    engine::RectTransform* bar = engine::ui::CreateElement("TopBar", &canvas);
    bar->Stretch();
    auto* top = bar->gameObject().AddComponent<TopBarManager>();
    // The bar needs a SafeAreaPanel of its own because it is a sibling of UiGroup, not a child.
    bar->gameObject().AddComponent<SafeAreaPanel>();
    engine::Transform& t = bar->transform();
    engine::Image* energy = MakePanel(t, "EnergyPanel", {0, 1}, {230, -110}, {380, 130});
    // The label and the amount sit 40 units left of the middle to leave room for the plus button
    // at the right edge.
    Localize(MakeText(energy->transform(), "EnergyLabel", "", 30, {0.5f, 1}, {-40, -28}, {260, 40},
                      UiColors::Muted),
             "menu.energy");
    top->hardCurrencyAmountText =
        MakeText(energy->transform(), "EnergyText", "0", 54, Centre, {-40, -14}, {260, 70}, UiColors::Accent);
    top->openShopButton = MakeButton(energy->transform(), "OpenShopButton", "+", {1, 0.5f}, {-60, 0},
                                     {100, 100}, UiColors::Positive, 64);
    engine::Image* best = MakePanel(t, "BestPanel", {1, 1}, {-230, -110}, {380, 130});
    Localize(
        MakeText(best->transform(), "BestLabel", "", 30, {0.5f, 1}, {0, -28}, {340, 40}, UiColors::Muted),
        "menu.best");
    top->highScoreLabel = MakeText(best->transform(), "HighScoreText", "0", 54, Centre, {0, -14}, {340, 70});
}

// Makes one grid button, 440 by 130, with its caption taken from the text id. Columns at -235 and
// 235 leave a gap of 470 - 440 = 30 between buttons, and rows 150 apart leave 20, so a larger size
// needs new positions in the scene below.
engine::Button* MenuButton(engine::Transform& parent, const char* name, const char* id, Vec2 position,
                           engine::Color color = UiColors::Neutral) {
    return Localize(MakeButton(parent, name, "", Centre, position, {440, 130}, color, 46), id);
}

} // namespace

void BuildMainMenuScene() {
    engine::Resources& resources = engine::Engine::Instance().resources();
    RegisterPopups(resources);
    CreateMainCamera();
    CreateBackground();
    AudioAttacher* audio = AddSceneAudio();
    engine::GameObject* canvas = CreateCanvas();
    canvas->AddComponent<CanvasFit>();
    engine::Transform& c = canvas->transform();
    // The components go on before the children exist, so their references are set before they start.
    auto* canvasManager = canvas->AddComponent<CanvasManager>();
    auto* menu = canvas->AddComponent<MainMenuUI>();

    // The kaleidoscope turns behind everything of the menu.
    engine::RectTransform* effect = engine::ui::CreateElement("Kaleidoscope", &c);
    effect->Stretch();
    effect->gameObject().AddComponent<KaleidoscopeBlit>();

    engine::RectTransform* group = engine::ui::CreateElement("UiGroup", &c);
    group->Stretch();
    engine::Transform& g = group->transform();
    group->gameObject().AddComponent<SafeAreaPanel>();
    // The canvas manager and the menu refer to the same group object, so what either does to it
    // affects everything placed under g.
    canvasManager->mainCanvas = &group->gameObject();
    menu->uiGroup = &group->gameObject();

    MakeText(g, "Title", "TESSARA", 150, Top, {0, -400}, {1000, 200}, UiColors::Accent);
    Localize(MakeText(g, "Subtitle", "", 52, Top, {0, -530}, {1000, 80}, UiColors::Muted), "splash.tagline");

    // Play: its caption reads "play", "continue" or "fast start".
    engine::Button* play = MakeButton(g, "PlayButton", "", Centre, {0, 200}, {640, 200}, UiColors::Positive);
    engine::Text* playCaption =
        Localize(MakeText(play->transform(), "IconPlay", "", 86, Centre, {0, 0}, {600, 180}), "menu.play");
    // Both captions fill the same place on the button and would overlap if shown together, so the
    // menu gets their objects separately.
    engine::Text* fastCaption = Localize(
        MakeText(play->transform(), "IconFastPlay", "", 70, Centre, {0, 0}, {600, 180}), "menu.faststart");
    menu->playButton = play;
    menu->iconPlay = &playCaption->gameObject();
    menu->iconFastPlay = &fastCaption->gameObject();

    // The group shares its centre with the Play button at y 200, so its children frame that
    // button: the badge lands at 200 + 140 = 340 and the new game button at 200 - 170 = 30, while
    // Play, 200 high, covers 100 to 300.
    engine::RectTransform* continueGroup = MakeRect(g, "ContinuePlayGroup", Centre, {0, 200}, {1000, 420});
    Localize(MakeText(continueGroup->transform(), "ContinueBadge", "", 44, Centre, {0, 140}, {600, 60},
                      UiColors::Accent),
             "menu.continue");
    menu->newGameButton = Localize(MakeButton(continueGroup->transform(), "NewGameButton", "", Centre,
                                              {0, -170}, {520, 110}, UiColors::Neutral, 46),
                                   "menu.newgame");
    menu->continuePlayGroup = &continueGroup->gameObject();

    // The accelerated start: a switch with its caption, and the score the game would start with.
    engine::RectTransform* accel = MakeRect(g, "AcceleratorGroup", Centre, {0, 10}, {900, 200});
    // These controls lie around y 10, where the continue group has its new game button, so the two
    // groups would overlap if shown at the same time.
    engine::Image* box =
        MakePanel(accel->transform(), "AcceleratorToggle", Centre, {-220, 30}, {90, 90}, UiColors::Neutral);
    box->cornerRadius = 14;
    auto* toggle = box->gameObject().AddComponent<engine::Toggle>();
    toggle->graphic = MakePanel(box->transform(), "Checkmark", Centre, {0, 0}, {54, 54}, UiColors::Accent);
    // Left alignment keeps the caption next to the box for short and long translations: the box
    // ends at -220 + 45 = -175 and the caption's area begins at 70 - 230 = -160.
    Localize(MakeText(accel->transform(), "AcceleratorLabel", "", 46, Centre, {70, 30}, {460, 90}),
             "menu.faststart")
        ->SetAlignment(engine::TextAnchor::MiddleLeft);
    Localize(MakeText(accel->transform(), "StartWithLabel", "", 36, Centre, {-90, -55}, {300, 60},
                      UiColors::Muted),
             "menu.startwith")
        ->SetAlignment(engine::TextAnchor::MiddleRight);
    menu->acceleratedScoreText = MakeText(accel->transform(), "AcceleratedScoreText", "0", 44, Centre,
                                          {110, -55}, {260, 60}, UiColors::Accent);
    menu->acceleratedScoreText.Get()->SetAlignment(engine::TextAnchor::MiddleLeft);
    menu->acceleratorToggle = toggle;
    menu->acceleratorGroup = &accel->gameObject();

    menu->styleChangeButton = MenuButton(g, "StyleChangeButton", "menu.styles", {-235, -200});
    engine::Image* marker = MakePanel(menu->styleChangeButton.Get()->transform(), "NewStyleCounter", {1, 1},
                                      {-10, -10}, {56, 56}, {0.9f, 0.3f, 0.3f, 1});
    // A radius of half the 56-unit side makes the marker a circle.
    marker->cornerRadius = 28;
    // The marker covers the button's corner, so it must let presses through to the button.
    marker->raycastTarget = false;
    menu->newStyleCounterText =
        MakeText(marker->transform(), "NewStyleCounterText", "!", 40, Centre, {0, 0}, {56, 56});
    menu->newStyleCounterObject = &marker->gameObject();
    menu->settingsButton = MenuButton(g, "SettingsButton", "menu.settings", {235, -200});
    menu->achievementsButton = MenuButton(g, "AchievementsButton", "menu.achievements", {-235, -350});
    menu->leaderboardButton = MenuButton(g, "LeaderboardButton", "menu.leaderboard", {235, -350});
    // This button starts at the position of the achievements button, as the sponsor button does at
    // the leaderboard's. In each pair one has to be hidden or moved, or they cover each other.
    menu->unlimitedPlayButton =
        MenuButton(g, "UnlimitedPlayButton", "menu.unlimited", {-235, -350}, UiColors::Accent);
    menu->sponsorButton = MenuButton(g, "SponsorButton", "menu.moregames", {235, -350});
    menu->starterPackButton =
        MenuButton(g, "StarterPackButton", "menu.starterpack", {-235, -500}, UiColors::Accent);
    engine::Button* support = MenuButton(g, "SupportButton", "menu.support", {235, -500});
    support->gameObject().AddComponent<SupportButton>()->supportButton = support;
    // The list takes what the fields hold now, so it has to come after the buttons are made. A new
    // grid button must be added here as well as to its field.
    menu->gridButtons = {
        menu->styleChangeButton,   menu->settingsButton,    menu->achievementsButton, menu->leaderboardButton,
        menu->unlimitedPlayButton, menu->starterPackButton, menu->sponsorButton,      support};
    engine::Button* daily =
        MenuButton(g, "DailyChallengeButton", "menu.daily", {-235, -650}, UiColors::Positive);
    // This is the one click connected in this function; the other buttons are handed to their
    // components as fields. The lambda keeps a plain pointer to the menu.
    daily->onClick.Add(*menu, [menu] { menu->PlayDailyChallenge(); });
    menu->gridButtons.push_back(daily);
    engine::Text* unlimited =
        Localize(MakeText(g, "StarterPackActive", "", 40, Centre, {0, -640}, {900, 70}, UiColors::Accent),
                 "menu.unlimitedactive");
    menu->starterPackActiveObject = &unlimited->gameObject();

    BuildSorvantoPromotions(c, g, *canvasManager);
    BuildTopBar(c);
    // BuildTopBar returns nothing, so the bar is looked up by name. Renaming it there would skip
    // this corner without an error and leave the version screen below without the bar.
    if (engine::GameObject* bar = engine::ui::FindObject(canvas, "TopBar"))
        PlayHistoryPopup::BuildMenuCorner(bar->transform(), *canvas, &group->gameObject());
    resources.Instantiate(ConnectionIndicator::Path, &g);
    StyleNotificationBar::Build(c);
    // The daily gift's window opens through the canvas manager.
    resources.Instantiate(DailyRewardPopup::Path, &c);
    // The version check covers the menu until the studio server has answered.
    engine::Button* leaderboard = menu->leaderboardButton.Get();
    // The top bar is listed beside the group because it lies outside it and would not be covered
    // by naming the group alone.
    VersionScreen::Build(c, {&group->gameObject(), engine::ui::FindObject(canvas, "TopBar")},
                         leaderboard ? &leaderboard->gameObject() : nullptr);
    BlackArea::CreateAll(c);
    audio->Attach(*canvas);
    canvas->AddComponent<KeyboardNavigation>();
}

} // namespace tessara
