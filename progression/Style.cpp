/*
 * Decides once, at construction, whether a style must wait for an unlock, and from then on asks
 * the player record.
 */
#include "progression/Style.h"

#include "persistence/PlayerDataManager.h"
#include "progression/StyleManager.h"

namespace tessara {

Style::Style(std::shared_ptr<StyleData> data, const UnlockConditionFactory& factory)
    : data_(std::move(data)), description_(data_->Description()) {
    const tessara::StyleUnlockData* unlock = data_->StyleUnlockData();
    if (!unlock || PlayerDataManager::IsStyleUnlocked(data_->ID())) return;
    unlockDescription_ = unlock->UnlockDescription();
    // Set before the factory runs, because a condition may call UnlockStyle from inside it, while
    // unlockCondition_ is still null.
    awaitsUnlock_ = true;
    if (!factory) return;
    unlockCondition_ = factory(*unlock, [this] { UnlockStyle(); });
    // A kind no condition exists for must not lock the style for ever.
    if (!unlockCondition_) awaitsUnlock_ = false;
}

bool Style::IsUnlocked() const {
    return !awaitsUnlock_ || PlayerDataManager::IsStyleUnlocked(data_->ID());
}

void Style::UnlockStyle() {
    // Recorded before it is announced, so listeners asking the record find the style there.
    PlayerDataManager::UnlockStyle(data_->ID());
    StyleManager::AnnounceUnlock(*this);
}

} // namespace tessara
