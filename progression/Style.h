#pragma once
// The run-time form of one style definition, built by StyleManager when it loads the styles.
//
// A style whose definition carries unlock data, and whose id the player record does not list yet, gets
// an unlock condition that watches the game and unlocks the style when it is met. Conditions are built
// by StyleManager's condition factory (StyleUnlockCondition::StartCondition unless replaced).

#include "progression/StyleData.h"

#include <functional>
#include <memory>
#include <string>

namespace tessara {

class StyleUnlockCondition;

class Style {
public:
    // Builds the condition for a definition's unlock data and starts it (it may unlock at once, calling
    // `unlock`). Answers null when it knows no condition for the data's kind; the style is then unlocked.
    using UnlockConditionFactory = std::function<std::shared_ptr<StyleUnlockCondition>(
        const tessara::StyleUnlockData& data, std::function<void()> unlock)>;

    // Builds the style: keeps the definition, copies its description and, when the style still has to
    // be unlocked, builds and starts its condition through `factory` (which may be empty).
    Style(std::shared_ptr<StyleData> data, const UnlockConditionFactory& factory);
    Style(const Style&) = delete;
    Style& operator=(const Style&) = delete;

    const StyleData& Data() const { return *data_; }
    const std::string& ID() const { return data_->ID(); }
    // The text telling how to unlock the style (empty when it needs no unlocking).
    const std::string& UnlockDescription() const { return unlockDescription_; }
    const std::string& Description() const { return description_; }
    // Always true without unlock data; otherwise whether the player record lists the id (or the
    // condition code knew no condition for it).
    bool IsUnlocked() const;
    // The condition watching for the unlock; null when there is none.
    StyleUnlockCondition* UnlockCondition() const { return unlockCondition_.get(); }

    // Records the style as unlocked in the player record and announces it (the unlock callback of the
    // style's condition).
    void UnlockStyle();

    // Stops the condition (a reload replaces this style; a holder of the old object must not keep
    // listening to the game through it).
    void DiscardCondition() { unlockCondition_.reset(); }

private:
    std::shared_ptr<StyleData> data_;
    std::shared_ptr<StyleUnlockCondition> unlockCondition_;
    std::string unlockDescription_;
    std::string description_;
    // The style waits for the record to list its id (it has unlock data it was not unlocked for).
    bool awaitsUnlock_ = false;
};

} // namespace tessara
