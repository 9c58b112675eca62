/*
 * Holds the styles and the selection per running engine, in a ManagerState kept in the engine's
 * slot, while the condition factory and the announcer live in a static that outlasts engines.
 * Functions that need the styles go through Loaded(), which runs LoadStyles on first use.
 * LoadStyles also subscribes to the player record, so a replaced record rebuilds the list and
 * selects the record's style again.
 */
#include "progression/StyleManager.h"

#include "persistence/PlayerDataManager.h"
#include "progression/StyleUnlockCondition.h"

#include "engine/Engine.h"
#include "engine/scene/Resources.h"

#include <algorithm>

namespace tessara {

namespace {

// The manager's state for one running engine (kept in the engine's slot for it).
struct ManagerState {
    ManagerState() = default;
    ManagerState(const ManagerState&) = delete;
    ManagerState& operator=(const ManagerState&) = delete;
    ~ManagerState() {
        for (auto& style : styles)
            style->DiscardCondition();
    }

    bool loaded = false;
    std::vector<StyleManager::StylePtr> styles;
    StyleManager::StylePtr selected;
    engine::Event<const Style&> onStyleChanged;
    // Listening to the player record's style changes (from the first load in this engine on).
    engine::Connection followsRecord;
};

// Code wiring, not state: installed once and kept across engines.
struct Wiring {
    Style::UnlockConditionFactory conditionFactory = &StyleUnlockCondition::StartCondition;
    StyleManager::UnlockAnnouncer announcer;
};

Wiring& Installed() {
    static Wiring wiring;
    return wiring;
}

// The state for the running engine; a new engine starts with the styles unloaded.
ManagerState& Current() {
    return engine::Engine::Instance().Slot<ManagerState>();
}

ManagerState& Loaded() {
    ManagerState& state = Current();
    if (!state.loaded) StyleManager::LoadStyles();
    return state;
}

} // namespace

const std::vector<StyleManager::StylePtr>& StyleManager::AvailableStyles() {
    return Loaded().styles;
}

void StyleManager::LoadStyles() {
    ManagerState& state = Current();
    engine::Resources& resources = engine::Engine::Instance().resources();
    std::vector<std::shared_ptr<StyleData>> definitions = resources.LoadAll<StyleData>(stylesFolder);
    std::stable_sort(definitions.begin(), definitions.end(),
                     [](const auto& a, const auto& b) { return a->Index() < b->Index(); });

    std::vector<StylePtr> styles;
    styles.reserve(definitions.size());
    for (auto& definition : definitions)
        styles.push_back(std::make_shared<Style>(definition, Installed().conditionFactory));

    // Code outside may still hold an old style through its shared pointer, so its condition is
    // dropped by hand instead of being left to the style's destruction.
    for (auto& old : state.styles)
        old->DiscardCondition();
    state.styles = std::move(styles);
    // Set before the selection is carried over below: GetStyleFromId goes through Loaded(), which
    // would call LoadStyles again without end if this were still false.
    state.loaded = true;
    // Connected once per engine state, although the handler itself calls LoadStyles. The handler
    // then selects by the record's id, so the record's choice replaces the selection that the
    // reload carried over.
    if (!state.followsRecord.Connected()) {
        state.followsRecord = PlayerDataManager::OnStylesReplaced().Connect([] {
            LoadStyles();
            SelectStyle(PlayerDataManager::SelectedStyleId());
        });
    }
    if (state.selected) {
        // The id is copied first because the reset may destroy the old style.
        const std::string id = state.selected->ID();
        state.selected.reset();
        state.selected = GetStyleFromId(id);
    }
    // Comes last, when the list and the selection have let go of the old styles.
    resources.UnloadUnusedAssets();
}

StyleManager::StylePtr StyleManager::GetStyleFromId(const std::string& id) {
    for (const StylePtr& style : Loaded().styles)
        if (style->ID() == id) return style;
    return nullptr;
}

void StyleManager::SelectStyle(const StylePtr& style) {
    ManagerState& state = Loaded();
    state.selected = style;
    // With no styles at all the selection stays null and no event is raised.
    if (!state.selected && !state.styles.empty()) state.selected = state.styles.front();
    // Keep the style alive while listeners run, even if one of them reloads the styles.
    if (StylePtr selected = state.selected) state.onStyleChanged.Invoke(*selected);
}

StyleManager::StylePtr StyleManager::SelectedStyle() {
    ManagerState& state = Loaded();
    if (state.selected) return state.selected;
    const std::string id = PlayerDataManager::SelectedStyleId();
    // An id that no style has gives null here, so SelectStyle takes the first style and raises the
    // event. An empty id skips this and reaches the silent fallback below.
    if (!id.empty()) SelectStyle(GetStyleFromId(id));
    if (!state.selected && !state.styles.empty()) state.selected = state.styles.front();
    return state.selected;
}

engine::Event<const Style&>& StyleManager::OnStyleChanged() {
    // Uses Current() rather than Loaded(), so adding a listener does not load the styles.
    return Current().onStyleChanged;
}

int StyleManager::NewStyleCount() {
    return PlayerDataManager::NewStyleCount();
}

void StyleManager::SetNewStyleCount(int count) {
    PlayerDataManager::SetNewStyleCount(count);
}

void StyleManager::ClearStyleProgress() {
    PlayerDataManager::ClearUnlockedStyles();
}

void StyleManager::SetUnlockConditionFactory(Style::UnlockConditionFactory factory) {
    Installed().conditionFactory = factory ? std::move(factory) : &StyleUnlockCondition::StartCondition;
}

void StyleManager::SetUnlockAnnouncer(UnlockAnnouncer announcer) {
    Installed().announcer = std::move(announcer);
}

void StyleManager::AnnounceUnlock(const Style& style) {
    // Calls a copy, so the announcer may replace or remove the installed one while it runs.
    if (UnlockAnnouncer announcer = Installed().announcer) announcer(style.Data().StyleName());
}

void StyleManager::ResetForTests() {
    if (engine::Engine::Exists()) engine::Engine::Instance().ResetSlot<ManagerState>();
}

} // namespace tessara
