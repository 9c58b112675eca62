/*
 * Builds the watcher that fits a style's unlock kind, starts it and passes its single firing on to
 * the unlock callback. StartCondition runs GetCondition and then Init; a subclass calls Fire when
 * its goal is met. Questions about the running game, the social link and the store go to one
 * shared set of queries, which SetGameQueries replaces as a whole.
 */
#include "progression/StyleUnlockCondition.h"

#include "progression/ClearRowsConsecutivelyUnlockCondition.h"
#include "progression/ClearRowsUnlockCondition.h"
#include "progression/FacebookUnlockCondition.h"
#include "progression/InviteFriendsUnlockCondition.h"
#include "progression/ScoreReachedUnlockCondition.h"
#include "progression/UnlimitedPlayUnlockCondition.h"

#include "engine/platform/Log.h"

namespace tessara {

namespace {

// Code wiring, not state: installed once by the scenes and kept across engines.
StyleUnlockCondition::GameQueries& Installed() {
    static StyleUnlockCondition::GameQueries queries;
    return queries;
}

// The query is tested first because calling an empty std::function throws.
bool Ask(const std::function<bool()>& query) {
    return query && query();
}

} // namespace

void StyleUnlockCondition::Unlock() {
    if (unlockedCallback_) unlockedCallback_();
}

void StyleUnlockCondition::Fire() {
    if (fired_) return;
    // Marked before anything else runs, so a call that comes back in while listening stops or the
    // callback works returns at once.
    fired_ = true;
    StopListening();
    // Last: unlocking may reach code that drops this condition.
    Unlock();
}

std::shared_ptr<StyleUnlockCondition>
StyleUnlockCondition::GetCondition(const StyleUnlockData& data, std::function<void()> unlockCallback) {
    // The kinds are tested in this order; each reads only its own settings.
    const std::string& kind = data.Kind();
    // Each matching branch returns, so the callback is moved from at most once.
    if (kind == "FacebookConnectStyleUnlock")
        return std::make_shared<FacebookUnlockCondition>(std::move(unlockCallback));
    if (kind == "ScoreReachedStyleUnlock")
        return std::make_shared<ScoreReachedUnlockCondition>(data, std::move(unlockCallback));
    if (kind == "InviteFriendsStyleUnlock")
        return std::make_shared<InviteFriendsUnlockCondition>(data, std::move(unlockCallback));
    if (kind == "ClearRowsStyleUnlock")
        return std::make_shared<ClearRowsUnlockCondition>(data, std::move(unlockCallback));
    if (kind == "ClearRowsConsecutivelyStyleUnlock")
        return std::make_shared<ClearRowsConsecutivelyUnlockCondition>(data, std::move(unlockCallback));
    if (kind == "UnlimitedPlayStyleUnlock")
        return std::make_shared<UnlimitedPlayUnlockCondition>(std::move(unlockCallback));
    engine::Log::Error("Type of Unlock Data " + kind + " not found!");
    return nullptr;
}

std::shared_ptr<StyleUnlockCondition>
StyleUnlockCondition::StartCondition(const StyleUnlockData& data, std::function<void()> unlockCallback) {
    std::shared_ptr<StyleUnlockCondition> condition = GetCondition(data, std::move(unlockCallback));
    // Init may fire at once, as it does when unlimited play is already bought, so the callback can
    // run before the caller has received the pointer. A null from an unknown kind is returned
    // unstarted.
    if (condition) condition->Init();
    return condition;
}

bool StyleUnlockCondition::IsTutorial() {
    return Ask(Installed().isTutorial);
}

bool StyleUnlockCondition::UsedBooster() {
    return Ask(Installed().usedBooster);
}

int StyleUnlockCondition::BoardSide(const Board* board) {
    const auto& query = Installed().boardSide;
    return query ? query(board) : 0;
}

bool StyleUnlockCondition::FacebookLinked() {
    return Ask(Installed().facebookLinked);
}

bool StyleUnlockCondition::UnlimitedPlayBought() {
    return Ask(Installed().unlimitedPlayBought);
}

void StyleUnlockCondition::SetGameQueries(GameQueries queries) {
    Installed() = std::move(queries);
}

} // namespace tessara
