#include "ui/PopupTemplates.h"

#include "ui/AcceleratorReminderPopup.h"
#include "ui/DailyRewardPopup.h"
#include "ui/GameOverPopup.h"
#include "ui/InfoPopup.h"
#include "ui/LoadingPopup.h"
#include "ui/Niddle.h"
#include "ui/RateUsPopup.h"
#include "ui/ResetBoosterCooldownPopup.h"
#include "ui/SettingsPopup.h"
#include "ui/ShopPopup.h"
#include "ui/UndoReminderPopup.h"
#include "ui/YesNoPopup.h"

#include "infra/LocalizedText.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

#include <algorithm>

namespace tessara {

using engine::Vec2;

engine::RectTransform* MakeRect(engine::Transform& parent, const std::string& name, Vec2 anchor,
                                Vec2 position, Vec2 size) {
    engine::RectTransform* rect = engine::ui::CreateElement(name, &parent);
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
    image->cornerRadius = size.y * 0.3f;
    auto* button = image->gameObject().AddComponent<engine::Button>();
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

namespace {

// The popup's root: fills its parent (the HUD).
engine::GameObject* MakePopupRoot(const std::string& name, engine::Transform* parent) {
    engine::RectTransform* root = engine::ui::CreateElement(name, parent);
    root->Stretch();
    return &root->gameObject();
}

// The reward panel: a multiplier scale with seven zones, the needle swinging over it, the watch-video
// control and the decline control.
void BuildRewardPanel(GameOverPopup& popup, engine::Transform& parent) {
    engine::Image* panel = MakePanel(parent, "RewardPanel", {0.5f, 0.5f}, {0, -320}, {940, 600});
    engine::Transform& t = panel->transform();
    MakeText(t, "RewardTitle", "MULTIPLY YOUR SCORE", 52, {0.5f, 1}, {0, -60}, {900, 80}, UiColors::Accent);

    // Seven zones across 630 units: the middle one pays most.
    static constexpr struct {
        const char* tag;
        float width;
        engine::Color color;
    } zones[] = {{"2x", 105, {0.3f, 0.55f, 0.85f, 1}}, {"3x", 105, {0.3f, 0.75f, 0.45f, 1}},
                 {"4x", 70, {0.95f, 0.6f, 0.2f, 1}},   {"5x", 70, {0.9f, 0.3f, 0.3f, 1}},
                 {"4x", 70, {0.95f, 0.6f, 0.2f, 1}},   {"3x", 105, {0.3f, 0.75f, 0.45f, 1}},
                 {"2x", 105, {0.3f, 0.55f, 0.85f, 1}}};
    auto* niddleObject = engine::GameObject::Create("Niddle");
    auto* niddle = niddleObject->AddComponent<Niddle>();
    float left = 0;
    for (const auto& zone : zones) {
        const float centre = -315 + left + zone.width / 2;
        engine::RectTransform* rect =
            MakeRect(t, std::string("Zone") + zone.tag, {0.5f, 0.5f}, {centre, 80}, {zone.width - 4, 90});
        rect->gameObject().AddComponent<engine::Image>()->color = zone.color;
        MakeText(rect->transform(), "ZoneLabel", zone.tag, 40, {0.5f, 0.5f}, {0, 0}, {zone.width, 90});
        niddle->zones.push_back({zone.tag, left, left + zone.width});
        left += zone.width;
    }
    niddleObject->transform().SetParent(&t, false);
    auto* needleRect = niddleObject->AddComponent<engine::RectTransform>();
    needleRect->SetFixed({0.5f, 0.5f}, {14, 140}, {-315, 80});
    niddleObject->AddComponent<engine::Image>()->color = engine::Color::White();
    niddle->popup = &popup;

    engine::Button* watch =
        MakeButton(t, "WatchVideoButton", "WATCH VIDEO", {0.5f, 0}, {0, 210}, {560, 120}, UiColors::Positive);
    watch->onClick.Add(*niddle, [niddle] { niddle->reward(); });
    engine::Button* decline =
        MakeButton(t, "NoThanksButton", "NO THANKS", {0.5f, 0}, {0, 60}, {360, 80}, UiColors::Neutral, 40);
    engine::Ref<engine::GameObject> panelObject(&panel->gameObject());
    decline->onClick.Add(*decline, [panelObject] {
        if (engine::GameObject* p = panelObject.Get()) p->SetActive(false);
    });
    decline->gameObject().SetActive(false);

    popup.reward = &panel->gameObject();
    popup.nothanks = &decline->gameObject();
}

engine::GameObject* BuildGameOverPopup(engine::Transform* parent) {
    engine::GameObject* root = MakePopupRoot("GameOverPopup", parent);
    // The component goes on an inactive root so that its references are set before it wakes.
    root->SetActive(false);
    auto* popup = root->AddComponent<GameOverPopup>();
    engine::Transform& t = root->transform();
    MakeBackdrop(t);
    MakeText(t, "Title", "GAME OVER", 120, {0.5f, 1}, {0, -260}, {1000, 160}, UiColors::Accent);
    // Each caption is a child of its number, so that it moves or fades with it in the celebration.
    popup->currentScoreText = MakeText(t, "CurrentScoreText", "0", 150, {0.5f, 0.5f}, {0, 420}, {900, 180});
    MakeText(popup->currentScoreText->transform(), "ScoreLabel", "SCORE", 56, {0.5f, 1}, {0, 20}, {800, 80},
             UiColors::Muted);
    popup->highscoreText = MakeText(t, "HighscoreText", "0", 90, {0.5f, 0.5f}, {0, 120}, {900, 120});
    MakeText(popup->highscoreText->transform(), "HighscoreLabel", "BEST", 48, {0.5f, 1}, {0, 20}, {800, 70},
             UiColors::Muted);

    BuildRewardPanel(*popup, t);

    popup->menuButton =
        MakeButton(t, "MenuButton", "MENU", {0.5f, 0}, {-220, 200}, {380, 140}, UiColors::Accent, 60);
    popup->leaderboardButton = MakeButton(t, "LeaderboardButton", "LEADERBOARD", {0.5f, 0}, {220, 200},
                                          {400, 140}, UiColors::Neutral, 40);
    engine::Button* restart =
        MakeButton(t, "RestartButton", "RESTART", {0.5f, 0}, {0, 380}, {380, 120}, UiColors::Neutral, 48);
    // Kept in the layout but hidden: the screen offers no restart.
    restart->gameObject().SetActive(false);
    popup->restartButton = restart;
    for (auto [name, id] : {std::pair{"Title", "gameover.title"},
                            {"ScoreLabel", "gameover.score"},
                            {"HighscoreLabel", "menu.best"},
                            {"RewardTitle", "gameover.multiply"},
                            {"WatchVideoButton", "cooldown.watch"},
                            {"NoThanksButton", "gameover.nothanks"},
                            {"MenuButton", "gameover.menu"},
                            {"LeaderboardButton", "menu.leaderboard"},
                            {"RestartButton", "settings.restart"}})
        LocalizeChild(*root, name, id);
    root->SetActive(true);
    return root;
}

// The yes/no confirmation as a panel of its own, without a backdrop: the end-of-game confirmation sits
// where the top of the HUD was, so the booster bar below stays usable while it is open.
engine::GameObject* BuildYesNoPopup(engine::Transform* parent, const std::string& name,
                                    const std::string& text, bool backdrop, const std::string& titleId = "") {
    engine::GameObject* root = MakePopupRoot(name, parent);
    auto* popup = root->AddComponent<YesNoPopup>();
    engine::Transform& t = root->transform();
    if (backdrop) MakeBackdrop(t);
    engine::Image* panel = MakePanel(t, "Panel", {0.5f, 1}, {0, -190}, {960, 340});
    engine::Transform& p = panel->transform();
    popup->title = MakeText(p, "Title", text, 52, {0.5f, 1}, {0, -100}, {900, 150});
    popup->title->SetWrap(true);
    popup->yesButton = MakeButton(p, "YesButton", "YES", {0.5f, 0}, {-200, 85}, {320, 110}, UiColors::Accent);
    popup->noButton = MakeButton(p, "NoButton", "NO", {0.5f, 0}, {200, 85}, {320, 110}, UiColors::Neutral);
    Localize(popup->yesButton.Get(), "common.yes");
    Localize(popup->noButton.Get(), "common.no");
    if (!titleId.empty()) Localize(popup->title.Get(), titleId);
    return root;
}

// Both buttons end the game (a booster or an undo below is the way on), and the text says so.
engine::GameObject* BuildConfirmationEndPopup(engine::Transform* parent, const engine::UiRect& spot) {
    engine::GameObject* root = MakePopupRoot("ConfirmationEndPopup", parent);
    auto* popup = root->AddComponent<YesNoPopup>();
    engine::Transform& t = root->transform();
    const Vec2 size{std::max(spot.width, 760.0f), 330};
    engine::Image* panel = MakePanel(t, "Panel", {0, 0}, spot.center(), size);
    engine::Transform& p = panel->transform();
    popup->title = MakeText(p, "Title", "NO MORE MOVES!", 52, {0.5f, 1}, {0, -50}, {size.x - 40, 70});
    engine::Text* hint = MakeText(p, "Message", "A booster or undo below can still save this game.", 32,
                                  {0.5f, 1}, {0, -120}, {size.x - 40, 56}, UiColors::Muted);
    hint->SetWrap(false);
    popup->yesButton =
        MakeButton(p, "YesButton", "END GAME", {0.5f, 0}, {-185, 75}, {330, 100}, UiColors::Accent, 44);
    popup->noButton =
        MakeButton(p, "NoButton", "SEE SCORE", {0.5f, 0}, {185, 75}, {330, 100}, UiColors::Neutral, 44);
    Localize(popup->title.Get(), "confirm.nomoves");
    Localize(hint, "confirm.savehint");
    Localize(popup->yesButton.Get(), "confirm.endgamebutton");
    Localize(popup->noButton.Get(), "confirm.seescore");
    return root;
}

engine::GameObject* BuildShopPopup(engine::Transform* parent) {
    engine::GameObject* root = MakePopupRoot("ShopPopup", parent);
    auto* shop = root->AddComponent<ShopPopup>();
    engine::Transform& t = root->transform();
    MakeBackdrop(t);
    engine::Image* panel = MakePanel(t, "Panel", {0.5f, 0.5f}, {0, 0}, {900, 700});
    engine::Transform& p = panel->transform();
    MakeText(p, "Title", "ENERGY SHOP", 80, {0.5f, 1}, {0, -110}, {860, 120}, UiColors::Accent);
    engine::Text* note = MakeText(p, "Note", "The store is not open yet.", 48, {0.5f, 0.5f}, {0, 20},
                                  {800, 200}, UiColors::Muted);
    note->SetWrap(true);
    shop->closeButton =
        MakeButton(p, "CloseButton", "CLOSE", {0.5f, 0}, {0, 120}, {400, 130}, UiColors::Neutral, 56);
    LocalizeChild(*root, "Title", "shop.title");
    LocalizeChild(*root, "Note", "shop.closed");
    Localize(shop->closeButton.Get(), "common.close");
    return root;
}

} // namespace

void RegisterPopupTemplates(engine::Resources& resources) {
    resources.RegisterTemplate(PopupPaths::GameOver, BuildGameOverPopup);
    // Without a layout the confirmation sits low in the middle of the reference canvas.
    RegisterConfirmationEndTemplate(resources, {60, 420, 960, 330});
    resources.RegisterTemplate(PopupPaths::RemoveSpecialTiles, [](engine::Transform* parent) {
        return BuildYesNoPopup(parent, "RemoveSpecialTilesPopup", "REMOVE ALL SPECIAL TILES?", true,
                               "confirm.removetiles");
    });
    resources.RegisterTemplate(ShopPopup::Path, BuildShopPopup);
    RateUsPopup::RegisterTemplate(resources);
    RegisterResetBoosterCooldownPopupTemplate(resources);
    resources.RegisterTemplate(SettingsPopup::YesNoPath, [](engine::Transform* parent) {
        return BuildYesNoPopup(parent, "YesNoPopup", "", true);
    });
    SettingsPopup::RegisterTemplate(resources);
    LoadingPopup::RegisterTemplate(resources);
    InfoPopup::RegisterTemplates(resources);
    AcceleratorReminderPopup::RegisterTemplate(resources);
    UndoReminderPopup::RegisterTemplate(resources);
    DailyRewardPopup::Register(resources);
}

void RegisterConfirmationEndTemplate(engine::Resources& resources, const engine::UiRect& spot) {
    resources.RegisterTemplate(PopupPaths::ConfirmationEnd, [spot](engine::Transform* parent) {
        return BuildConfirmationEndPopup(parent, spot);
    });
}

} // namespace tessara
