/*
 * Loads the booster table into a per-engine state on first use and answers cooldown and use-count
 * lookups from it. Every lookup goes through Current(), which finds the state in the engine's slot
 * and fills it once. Lengths are stored unscaled, and GetBoosterCooldown applies Multiplier to
 * them at the time of the question.
 */
#include "persistence/BoosterDataController.h"

#include "core/data/BoosterData.h"
#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataManager.h"

#include <memory>

namespace tessara {

namespace {

// The controller's state for one running engine (kept in the engine's slot for it).
struct ControllerState {
    bool loaded = false;
    std::map<BoosterType, float> boosterDict;
    std::map<BoosterType, int> amounts;
    BoosterDataController::LinkedAccountCheck linkedAccount;
};

void Load(ControllerState& state) {
    std::shared_ptr<BoosterData> data =
        engine::Engine::Instance().resources().Load<BoosterData>(BoosterData::ResourcePath);
    if (!data) {
        engine::Log::Error("Cannot find any BoosterData on Resources");
        return;
    }
    for (const BoosterData::BoosterCooldown& entry : data->boosterCooldowns) {
        // The first entry for a type wins and a repeated one is logged and skipped. The amounts
        // below follow the same rule without a log line, since emplace leaves an existing key
        // alone.
        if (state.boosterDict.count(entry.boosterType) != 0) {
            engine::Log::Error("Cannot add another entry of type" + BoosterTypeName(entry.boosterType) +
                               " to dictionary!");
            continue;
        }
        // A negative or non-finite length would make a cooldown that never ends or one that is over
        // before it starts; both count as no cooldown.
        const float seconds = entry.cooldown >= 0 && entry.cooldown < 1e12f ? entry.cooldown : 0.0f;
        state.boosterDict.emplace(entry.boosterType, seconds);
    }
    for (const BoosterData::BoosterAmount& entry : data->boosterAmounts)
        state.amounts.emplace(entry.boosterType, entry.amountOfUses < 0 ? 0 : entry.amountOfUses);
}

// The state for the running engine, its table loaded from the engine's resources on first use.
ControllerState& Current() {
    ControllerState& state = engine::Engine::Instance().Slot<ControllerState>();
    if (!state.loaded) {
        // Set before loading, so a missing asset is reported once and not looked for again at
        // every lookup; the table then stays empty.
        state.loaded = true;
        Load(state);
    }
    return state;
}

float Multiplier(const ControllerState& state) {
    // Unlimited play is tested first, so it wins over a linked account. For a listed 60 seconds
    // the result is 0 with unlimited play, 30 with a linked account and 60 otherwise.
    if (PlayerDataManager::HasUnlimitedPlay() || PlayerDataManager::HasTemporaryUnlimitedPlay()) return 0;
    if (state.linkedAccount && state.linkedAccount())
        return BoosterDataController::facebookLoginCooldownMultiplier;
    return 1;
}

} // namespace

void BoosterDataController::SetLinkedAccountCheck(LinkedAccountCheck check) {
    // Going through Current() loads the table if needed, and the check is kept in the same slot,
    // so it belongs to this engine alone.
    Current().linkedAccount = std::move(check);
}

float BoosterDataController::GetBoosterCooldown(BoosterType boosterType) {
    const ControllerState& state = Current();
    auto found = state.boosterDict.find(boosterType);
    if (found == state.boosterDict.end()) {
        engine::Log::Error("Cannot find " + BoosterTypeName(boosterType) + " on the dictionary!");
        return 0;
    }
    return Multiplier(state) * found->second;
}

float BoosterDataController::GetBaseCooldown(BoosterType boosterType) {
    const ControllerState& state = Current();
    auto found = state.boosterDict.find(boosterType);
    return found == state.boosterDict.end() ? 0.0f : found->second;
}

int BoosterDataController::GetAmountOfUses(BoosterType boosterType) {
    const ControllerState& state = Current();
    auto found = state.amounts.find(boosterType);
    // An entry of 0 uses is returned as 0; the default is for types without an entry.
    return found == state.amounts.end() ? defaultAmountOfUses : found->second;
}

const std::map<BoosterType, float>& BoosterDataController::BoosterDict() {
    return Current().boosterDict;
}

void BoosterDataController::ResetForTests() {
    // Without an engine there is no state to forget, and asking for the instance is avoided.
    if (engine::Engine::Exists()) engine::Engine::Instance().ResetSlot<ControllerState>();
}

} // namespace tessara
