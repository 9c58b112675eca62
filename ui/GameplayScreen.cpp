/*
 * Builds the gameplay HUD under a canvas and later moves its floating pieces to fit the window.
 * BuildGameplayScreen creates the groups, has the two builders fill them, and returns a
 * GameplayScreen with pointers to the parts that other code updates. PlaceGameplayScreen takes
 * that struct and a computed layout and overrides the provisional positions of the stage banner
 * and the points text. The top bar is not touched by it and stays anchored to the canvas edges.
 */
#include "ui/GameplayScreen.h"

#include "ui/GameplayLayout.h"
#include "ui/PopupTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

namespace tessara {

namespace {

using engine::Vec2;

// Anchors are fractions of the parent with y pointing up, so pieces hung from the top edge have
// negative y offsets.
constexpr Vec2 TopLeft{0, 1};
constexpr Vec2 TopCentre{0.5f, 1};
constexpr Vec2 TopRight{1, 1};
constexpr Vec2 Centre{0.5f, 0.5f};

// The group fills its parent, so corner anchors of its children refer to the whole canvas area.
engine::GameObject* StretchedGroup(const char* name, engine::Transform& parent) {
    engine::RectTransform* rect = engine::ui::CreateElement(name, &parent);
    rect->Stretch();
    return &rect->gameObject();
}

// Needs topUI and scoreGroup to exist already. The fixed labels are not stored in `screen`;
// BuildGameplayScreen looks them up by object name to localise them, so a label renamed here must
// be renamed there too.
void BuildTopBar(GameplayScreen& screen) {
    engine::Transform& top = screen.topUI->transform();
    screen.pauseButton =
        MakeButton(top, "PauseButton", "II", TopLeft, {100, -100}, {120, 120}, UiColors::Neutral, 60);

    // The score and the best stay in view while the top bar is hidden (the end-of-game confirmation).
    engine::Transform& score = screen.scoreGroup->transform();
    MakeText(score, "ScoreLabel", "SCORE", 34, TopCentre, {0, -40}, {400, 50}, UiColors::Muted);
    screen.scoreText = MakeText(score, "ScoreText", "0", 100, TopCentre, {0, -115}, {600, 120});
    // A right-aligned label beside a left-aligned number keeps the gap between them constant as
    // the number gains digits. The tiles counter does the same.
    MakeText(score, "HighscoreLabel", "BEST", 36, TopCentre, {-60, -195}, {120, 56}, UiColors::Muted)
        ->SetAlignment(engine::TextAnchor::MiddleRight);
    screen.highscoreText =
        MakeText(score, "HighscoreText", "0", 40, TopCentre, {110, -195}, {180, 56}, UiColors::Accent);
    screen.highscoreText->SetAlignment(engine::TextAnchor::MiddleLeft);

    MakeText(top, "StageLabel", "STAGE", 32, TopLeft, {130, -205}, {200, 48}, UiColors::Muted)
        ->SetAlignment(engine::TextAnchor::MiddleLeft);
    screen.stageText = MakeText(top, "StageText", "1", 40, TopLeft, {290, -205}, {120, 56});
    screen.stageText->SetAlignment(engine::TextAnchor::MiddleLeft);

    engine::Image* energy =
        MakePanel(top, "EnergyPanel", TopRight, {-200, -100}, {250, 100}, UiColors::Panel);
    // Half of the panel's height of 100, which makes its ends fully round.
    energy->cornerRadius = 50;
    MakeText(energy->transform(), "EnergyLabel", "ENERGY", 24, {0.5f, 1}, {-30, -22}, {180, 30},
             UiColors::Muted);
    screen.energyText = MakeText(energy->transform(), "EnergyText", "0", 44, Centre, {-30, -10}, {180, 60});
    // A child of the top group, not of the energy panel, so moving the panel does not take the
    // button along.
    screen.buyButton =
        MakeButton(top, "BuyButton", "+", TopRight, {-100, -100}, {96, 96}, UiColors::Positive, 64);

    MakeText(top, "TilesLabel", "TILES", 32, TopRight, {-260, -205}, {200, 48}, UiColors::Muted)
        ->SetAlignment(engine::TextAnchor::MiddleRight);
    screen.tilesClearedText = MakeText(top, "TilesClearedText", "0", 40, TopRight, {-80, -205}, {120, 56});
    screen.tilesClearedText->SetAlignment(engine::TextAnchor::MiddleLeft);
}

void BuildBannerAndGratification(GameplayScreen& screen) {
    engine::Transform& ui = screen.uiGroup->transform();
    screen.stageUpBackdrop =
        MakePanel(ui, "StageUpBackdrop", Centre, {0, 380}, {700, 170}, {0.1f, 0.1f, 0.16f, 0.85f});
    // The banner lies over the play area, so it must let presses through to what is beneath it.
    screen.stageUpBackdrop->raycastTarget = false;
    screen.stageUpText = MakeText(ui, "StageUpText", "", 52, Centre, {0, 380}, {680, 160}, UiColors::Accent);
    screen.stageUpText->SetWrap(true);
    screen.stageUpText->raycastTarget = false;
    // One line whatever the points; a dark outline and shadow keep it readable over dark boards and
    // light backgrounds alike.
    screen.gratificationText =
        MakeText(ui, "ScoreGratificationText", "", 80, Centre, {0, 420}, {900, 200}, UiColors::Accent);
    // Fully transparent at first: the text exists but stays unseen until its alpha is raised.
    screen.gratificationText->color.a = 0;
    screen.gratificationText->SetWrap(false);
    screen.gratificationText->SetOutlineWidth(6);
    screen.gratificationText->outlineColor = {0.06f, 0.04f, 0.1f, 1};
    screen.gratificationText->shadowColor = {0, 0, 0, 0.6f};
    screen.gratificationText->shadowOffset = {0, -6};
    screen.gratificationText->raycastTarget = false;
}

// Puts `rect` at `spot` (canvas units from the bottom-left corner).
void Place(engine::RectTransform* rect, const engine::UiRect& spot) {
    if (!rect) return;
    // With both anchors on one corner, sizeDelta is the plain size and anchoredPosition counts
    // from that corner; on stretched anchors sizeDelta would be added to the parent's size. A spot
    // at (190, 1255) sized 700 x 170 gives position (540, 1340).
    rect->anchorMin = {0, 0};
    rect->anchorMax = {0, 0};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = spot.center();
    rect->sizeDelta = spot.size();
}

} // namespace

// `canvasObject` must not be null. uiGroup comes first because topUI and scoreGroup are its
// children, and the builders follow once their groups exist.
GameplayScreen BuildGameplayScreen(engine::GameObject* canvasObject) {
    GameplayScreen screen;
    screen.canvas = canvasObject;
    engine::Transform& canvas = screen.canvas->transform();
    screen.uiGroup = StretchedGroup("UIGroup", canvas);
    screen.topUI = StretchedGroup("TopUI", screen.uiGroup->transform());
    screen.scoreGroup = StretchedGroup("ScoreGroup", screen.uiGroup->transform());
    BuildTopBar(screen);
    BuildBannerAndGratification(screen);
    screen.hud = StretchedGroup("HUD", canvas);
    screen.debugUI = StretchedGroup("DebugUI", canvas);
    // Runs after the builders because the labels are found by name. It replaces the English texts
    // they were created with.
    for (auto [name, id] : {std::pair{"ScoreLabel", "gameover.score"},
                            {"HighscoreLabel", "menu.best"},
                            {"StageLabel", "hud.stage"},
                            {"EnergyLabel", "menu.energy"},
                            {"TilesLabel", "hud.tiles"}})
        LocalizeChild(*screen.canvas, name, id);
    return screen;
}

// Sets absolute positions and adds nothing to the old ones, so it can be repeated for each new
// layout. Parts that are null are skipped.
void PlaceGameplayScreen(GameplayScreen& screen, const GameplayLayout& layout) {
    auto rectOf = [](engine::Component* c) {
        return c ? c->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    };
    Place(rectOf(screen.stageUpBackdrop), layout.banner);
    // Insets the text by 10 units on either side of the backdrop: a 700-wide banner at x 190 gives
    // a 680-wide text at x 200.
    engine::UiRect textSpot = layout.banner;
    textSpot.x += 10;
    textSpot.width -= 20;
    Place(rectOf(screen.stageUpText), textSpot);
    // The text rises from the board's centre by the score manager's height.
    engine::RectTransform* gratification = rectOf(screen.gratificationText);
    if (gratification) {
        // The layout supplies only a point, so the text keeps its own size. Place expects a
        // rectangle given by its lower-left corner: 900 x 200 centred on (540, 1400) starts at
        // (90, 1300).
        const engine::Vec2 size = gratification->sizeDelta;
        Place(gratification,
              {layout.gratification.x - size.x / 2, layout.gratification.y - size.y / 2, size.x, size.y});
    }
}

} // namespace tessara
