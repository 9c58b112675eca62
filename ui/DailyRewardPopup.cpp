/*
 * Builds the widget tree of the daily gift. Small helpers create anchored boxes and give them
 * images, labels and buttons, and Build assembles these into a panel on a shaded, stretched
 * window. The manager is put on the root first and gets its reward tiers; the view beside it then
 * receives references to the manager, the window, the day markers, the energy label and both
 * buttons. The view reaches its widgets through those references, so replacing a widget here means
 * assigning its reference again.
 */
#include "ui/DailyRewardPopup.h"

#include "infra/LocalizedText.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "persistence/DailyRewardManager.h"
#include "ui/DailyRewardView.h"
#include "ui/StreakUI.h"

#include <string>

namespace tessara {

namespace {

// Colours of the window, in the game's plain light-on-dark look.
constexpr engine::Color kShade{0, 0, 0, 0.6f};
constexpr engine::Color kPanel{0.13f, 0.16f, 0.27f, 1};
constexpr engine::Color kMarker{0.24f, 0.30f, 0.48f, 1};
constexpr engine::Color kTick{0.42f, 0.85f, 0.45f, 1};
constexpr engine::Color kEnergy{1.0f, 0.84f, 0.25f, 1};
constexpr engine::Color kButton{0.30f, 0.70f, 0.38f, 1};

// A fixed-size element anchored at `anchor` of its parent, its centre `offset` canvas units away.
engine::RectTransform* Place(const char* name, engine::Transform& parent, engine::Vec2 anchor,
                             engine::Vec2 size, engine::Vec2 offset) {
    engine::RectTransform* rt = engine::ui::CreateElement(name, &parent);
    rt->SetFixed(anchor, size, offset);
    // The centred pivot is what makes `offset` measure to the element's centre; the spacing sums
    // in Build rely on it.
    rt->pivot = {0.5f, 0.5f};
    return rt;
}

engine::Image* AddImage(engine::RectTransform& rt, engine::Color color, float cornerRadius) {
    auto* image = rt.gameObject().AddComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    return image;
}

engine::Text* AddLabel(engine::Transform& parent, const char* name, const std::string& text, float size,
                       engine::Color color) {
    engine::RectTransform* rt = engine::ui::CreateElement(name, &parent);
    // The label fills its parent, so the parent's size decides where the text sits; callers
    // wanting a fixed text area make a box with Place first.
    rt->Stretch();
    auto* label = rt->gameObject().AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetBold(true);
    label->color = color;
    return label;
}

engine::Button* AddButton(engine::Transform& parent, const char* name, const char* caption,
                          engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset, engine::Color color) {
    engine::RectTransform* rt = Place(name, parent, anchor, size, offset);
    // Corner radius and caption size follow the button's height: the 130-unit OK button gets a
    // radius of 39 and a 65-unit caption.
    AddImage(*rt, color, size.y * 0.3f);
    auto* button = rt->gameObject().AddComponent<engine::Button>();
    // Build finds this child again by the name "Label" to localise the OK button, so the two names
    // must stay equal.
    AddLabel(rt->transform(), "Label", caption, size.y * 0.5f, engine::Color::White());
    return button;
}

// Makes one day's tile with its number at the top and a tick below, and fills in the StreakUI that
// the view later switches. The CanvasGroup sits on the tile itself, so it covers the number and
// the tick together.
StreakUI* AddDayMarker(engine::Transform& row, int day, float x) {
    engine::RectTransform* rt =
        Place(("Day" + std::to_string(day)).c_str(), row, {0.5f, 0.5f}, {104, 150}, {x, 0});
    AddImage(*rt, kMarker, 18);
    auto* marker = rt->gameObject().AddComponent<StreakUI>();
    marker->group = rt->gameObject().AddComponent<engine::CanvasGroup>();
    engine::Text* caption =
        AddLabel(rt->transform(), "Caption", std::to_string(day), 44, engine::Color::White());
    caption->SetAlignment(engine::TextAnchor::UpperCenter);
    // Anchored to the tile's bottom edge: with its centre 42 up and a half height of 32, the tick
    // ends 10 units above that edge. The radius of 32 on a 64-unit square makes it a full circle.
    engine::RectTransform* tick = Place("Checkmark", rt->transform(), {0.5f, 0}, {64, 64}, {0, 42});
    AddImage(*tick, kTick, 32);
    marker->checkmark = &tick->gameObject();
    // Markers start unlit; DailyRewardView::Show sets each one from the streak when the gift
    // opens.
    marker->SetActive(false);
    return marker;
}

// The tiers from the configuration file; the built-in ones when it is missing or unusable.
void ApplyConfig(DailyRewardManager& manager) {
    // Resources belong to the engine, so without one the manager keeps the tiers it already has.
    if (!engine::Engine::Exists()) return;
    auto config = engine::Engine::Instance().resources().LoadConfigJson(DailyRewardPopup::configName);
    if (!config) {
        engine::Log::Warning(std::string("No config/") + DailyRewardPopup::configName +
                             ".json; the daily gift uses its built-in amounts");
        return;
    }
    std::string error;
    // The tiers are replaced only after the whole file was read successfully; on failure
    // `rewardTiers` is untouched and the reason goes to the log.
    if (auto tiers = DailyRewardManager::ReadTiers(*config, &error))
        manager.rewardTiers = std::move(*tiers);
    else
        engine::Log::Error(std::string("config/") + DailyRewardPopup::configName + ".json is not usable (" +
                           error + "); the daily gift uses its built-in amounts");
}

} // namespace

engine::GameObject* DailyRewardPopup::Build(engine::Transform* parent) {
    engine::RectTransform* root = engine::ui::CreateElement("DailyRewardManager", parent);
    root->Stretch();
    auto* gift = root->gameObject().AddComponent<DailyRewardManager>();
    // The configured tiers are in place before the view is attached, so no gift is shown from this
    // copy with the built-in amounts while a usable file exists.
    ApplyConfig(*gift);
    auto* view = root->gameObject().AddComponent<DailyRewardView>();
    view->manager = gift;

    // The window is a child of the root rather than the root itself: hiding it leaves the manager
    // and the view on an active object, able to open it later.
    engine::RectTransform* window = engine::ui::CreateElement(windowName, &root->transform());
    window->Stretch();
    AddImage(*window, kShade, 0);
    view->popup = &window->gameObject();

    engine::RectTransform* panel = Place("Panel", window->transform(), {0.5f, 0.5f}, {960, 820}, {0, 0});
    AddImage(*panel, kPanel, 40);
    engine::RectTransform* titleBox = Place("Title", panel->transform(), {0.5f, 1}, {800, 110}, {0, -90});
    LocalizedText::Attach(*AddLabel(titleBox->transform(), "Text", "", 72, engine::Color::White()),
                          "daily.title");

    // The row's centre lies 260 below the panel's top, so it spans 185 to 335, clear of the title
    // box at 35 to 145.
    engine::RectTransform* row = Place("Days", panel->transform(), {0.5f, 1}, {900, 150}, {0, -260});
    const float spacing = 122;
    for (int day = 1; day <= dayMarkerCount; ++day) {
        // Centres the markers around the middle day: with seven, day 1 lands at -366, day 4 at 0
        // and day 7 at 366. Tiles 104 wide leave gaps of 18 and take 836 of the row's 900 units; a
        // larger dayMarkerCount needs a smaller spacing or a wider row.
        const float x = (static_cast<float>(day) - (dayMarkerCount + 1) / 2.0f) * spacing;
        view->streakUI.emplace_back(AddDayMarker(row->transform(), day, x));
    }

    engine::RectTransform* energyBox =
        Place(energyTextName, panel->transform(), {0.5f, 0.5f}, {600, 150}, {0, -40});
    engine::Text* energy = energyBox->gameObject().AddComponent<engine::Text>();
    energy->SetFontSize(110);
    energy->SetBold(true);
    energy->color = kEnergy;
    view->energyAmountText = energy;
    engine::RectTransform* unit = Place("EnergyUnit", panel->transform(), {0.5f, 0.5f}, {600, 60}, {0, -130});
    LocalizedText::Attach(*AddLabel(unit->transform(), "Text", "", 44, engine::Color::White()),
                          "daily.energy");

    view->okButton =
        AddButton(panel->transform(), okButtonName, "Collect", {0.5f, 0}, {420, 130}, {0, 120}, kButton);
    view->closeButton =
        AddButton(panel->transform(), closeButtonName, "X", {1, 1}, {100, 100}, {-70, -70}, kMarker);

    // AddButton returns the button, not its label, so the label is looked up by name to attach the
    // localised text over the literal "Collect".
    if (auto* label = engine::ui::FindWidget<engine::Text>(&view->okButton.Get()->gameObject(), "Label"))
        LocalizedText::Attach(*label, "daily.collect");
    window->gameObject().SetActive(false);
    return &root->gameObject();
}

} // namespace tessara
