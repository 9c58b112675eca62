#pragma once
// The process-wide owner of the styles: it loads the definitions from the resource folder "Styles",
// keeps the selected style and tells the board, the shape tray and the background when it changes.
// It is static and loads the styles the first time they are asked for.
//
// The styles belong to the running engine (its resources and settings). When the engine changes -
// every test makes its own - the next use drops the styles, the selection and the OnStyleChanged
// listeners and loads again; ResetForTests does the same on demand. The unlock-condition factory and
// the unlock announcer are code wiring, not state, and are kept.
//
// Which styles are unlocked and which one the player chose are kept in the player record
// (PlayerDataManager). Selecting a style here does not write the record; the style picker's caller does.

#include "persistence/PlayerDataManager.h"
#include "progression/Style.h"

#include "engine/scene/Event.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessara {

class StyleManager {
public:
    StyleManager() = delete;

    static constexpr const char* stylesFolder = "Styles";
    // Settings integer: styles unlocked since the player last opened the style picker.
    static constexpr const char* newStyleCountKey = PlayerDataManager::newStyleCountKey;

    using StylePtr = std::shared_ptr<Style>;
    // Shows the banner that announces a newly unlocked style (argument: the style's name).
    using UnlockAnnouncer = std::function<void(const std::string& styleName)>;

    // The styles sorted by index; loaded on first use. Empty when there are no style assets.
    static const std::vector<StylePtr>& AvailableStyles();
    // Rebuilds the list: every definition of "Styles", sorted by index (equal indexes keep their load
    // order, which is file-name order), one new Style each. The previous styles stop listening for
    // their unlocks. A selection is carried over to the new style with the same id (without raising
    // OnStyleChanged) or, when there is none, dropped.
    static void LoadStyles();
    // The first style whose id equals `id` exactly; null when there is none (also for "").
    static StylePtr GetStyleFromId(const std::string& id);

    // Selects the style (null: the first style of the list) and raises OnStyleChanged with it.
    static void SelectStyle(const StylePtr& style);
    static void SelectStyle(std::nullptr_t) { SelectStyle(StylePtr()); }
    static void SelectStyle(const std::string& id) { SelectStyle(GetStyleFromId(id)); }
    static void SelectStyle(const char* id) { SelectStyle(std::string(id ? id : "")); }
    // The selected style. Without a selection: the record's chosen style (selected, which raises
    // OnStyleChanged), else the first style (taken without raising it). Null only without styles.
    static StylePtr SelectedStyle();

    // Raised with the newly selected style.
    static engine::Event<const Style&>& OnStyleChanged();

    static int NewStyleCount();
    static void SetNewStyleCount(int count);
    static void ResetNewStyleCounter() { SetNewStyleCount(0); }
    // Clears the unlocked styles of the player record (a debug action).
    static void ClearStyleProgress();

    // Replaces how the conditions of locked styles are built at the next load (by default
    // StyleUnlockCondition::StartCondition); an empty factory restores the default.
    static void SetUnlockConditionFactory(Style::UnlockConditionFactory factory);
    // Installed by the unlock banner while it exists (an empty announcer removes it).
    static void SetUnlockAnnouncer(UnlockAnnouncer announcer);
    // Called by Style::UnlockStyle: shows the banner for the style when one is installed.
    static void AnnounceUnlock(const Style& style);

    // Drops the styles, the selection and the OnStyleChanged listeners; the next use loads again.
    static void ResetForTests();
};

} // namespace tessara
