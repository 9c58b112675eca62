/*
 * Drives states and callbacks from named flags and triggers. Setters only store values; Evaluate
 * then delivers changes to the reactions, takes at most one transition and clears the triggers
 * that were used. Play skips the parameters and enters a state directly. Callbacks run in the
 * middle of this and may call back in, so values are copied or recorded before each call.
 */
#include "engine/ui/Animator.h"

#include "engine/platform/Log.h"

#include <algorithm>

namespace engine {

// Finds or creates the parameter; the first use fixes its kind, and a later mismatch only warns.
// The reference holds until another parameter is added, which may move the vector.
Animator::Parameter& Animator::Param(const std::string& name, bool isTrigger) {
    for (Parameter& p : params_)
        if (p.name == name) {
            if (p.isTrigger != isTrigger)
                Log::Warning("Animator parameter \"" + name + "\" is used both as a flag and as a trigger.");
            return p;
        }
    params_.push_back({name, false, false, isTrigger});
    return params_.back();
}

const Animator::Parameter* Animator::FindParam(const std::string& name) const {
    for (const Parameter& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
    Param(name, false).value = value;
}

bool Animator::GetBool(const std::string& name) const {
    const Parameter* p = FindParam(name);
    // A name used as a trigger reads as false here, just as IsTriggerSet gives false for a flag.
    return p && !p->isTrigger && p->value;
}

void Animator::SetTrigger(const std::string& name) {
    Param(name, true).value = true;
}

void Animator::ResetTrigger(const std::string& name) {
    Param(name, true).value = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    const Parameter* p = FindParam(name);
    return p && p->isTrigger && p->value;
}

void Animator::AddState(const std::string& name, std::function<void()> onEnter,
                        std::function<void()> onExit) {
    states_.push_back({name, std::move(onEnter), std::move(onExit)});
}

void Animator::AddTriggerTransition(const std::string& from, const std::string& trigger,
                                    const std::string& to) {
    Param(trigger, true);
    transitions_.push_back({from, trigger, to, true, true});
}

void Animator::AddBoolTransition(const std::string& from, const std::string& flag, bool value,
                                 const std::string& to) {
    // Creates the flag as false, so a transition that waits for false can hold before anyone has
    // set it.
    Param(flag, false);
    transitions_.push_back({from, flag, to, false, value});
}

int Animator::FindState(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The reference points into states_ or at the static empty name, so do not keep it across
// AddState.
const std::string& Animator::currentState() const {
    static const std::string none;
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : none;
}

// Needs a valid index. During onExit currentState() still names the old state; during onEnter it
// names the new one. Entering the current state runs both callbacks.
void Animator::Enter(int state) {
    if (current_ >= 0) {
        // Copied out: a callback may add states, which would move the vector.
        auto onExit = states_[static_cast<size_t>(current_)].onExit;
        if (onExit) onExit();
    }
    current_ = state;
    auto onEnter = states_[static_cast<size_t>(state)].onEnter;
    if (onEnter) onEnter();
}

bool Animator::Play(const std::string& state) {
    int s = FindState(state);
    if (s < 0) {
        Log::Warning("Animator has no state \"" + state + "\".");
        return false;
    }
    Enter(s);
    return true;
}

int Animator::OnTrigger(const std::string& trigger, std::function<void()> fn) {
    Param(trigger, true);
    int id = nextReactionId_++;
    reactions_.push_back({id, trigger, std::move(fn), {}});
    return id;
}

// The callback is not told the present value, only later changes. A flag switched on and off again
// between two evaluations goes unheard.
int Animator::OnBoolChanged(const std::string& flag, std::function<void(bool)> fn) {
    Param(flag, false);
    int id = nextReactionId_++;
    reactions_.push_back({id, flag, {}, std::move(fn)});
    return id;
}

void Animator::RemoveReaction(int id) {
    std::erase_if(reactions_, [id](const Reaction& r) { return r.id == id; });
}

void Animator::Evaluate() {
    // Skipped when Play has already chosen a state.
    if (current_ < 0 && !states_.empty()) Enter(0);

    // Reactions hear flag changes and set triggers; the triggers they use are consumed afterwards.
    // Callbacks may change parameters or reactions, so work on copies of what they could move.
    consumed_.clear();
    bool pending = false;
    for (const Parameter& p : params_)
        pending = pending || (p.isTrigger ? p.value : p.value != p.delivered);
    // Only a frame with something to deliver copies the reactions (a quiet frame allocates nothing).
    std::vector<Reaction> reactions;
    if (pending && !reactions_.empty()) reactions = reactions_;
    // Goes by index and reads the size each time, because a callback may add parameters.
    for (size_t i = 0; i < params_.size(); ++i) {
        Parameter p = params_[i];
        if (p.isTrigger ? !p.value : p.value == p.delivered) continue;
        // Recorded before the callbacks, so a change they make is heard next time: if true is
        // being delivered and a callback sets false, the next evaluation finds false against true
        // and delivers false.
        if (!p.isTrigger) params_[i].delivered = p.value;
        bool used = false;
        for (const Reaction& r : reactions) {
            if (r.param != p.name) continue;
            if (p.isTrigger && r.onTrigger) {
                used = true;
                r.onTrigger();
            } else if (!p.isTrigger && r.onBool) {
                r.onBool(p.value);
            }
        }
        // The value stays set for now, so a transition below can still use the same trigger. A
        // trigger without a reaction is not consumed here.
        if (used) consumed_.push_back(i);
    }

    // One transition per evaluation, the first that holds, in the order they were added.
    const std::string& state = currentState();
    for (const Transition& t : transitions_) {
        if (!t.from.empty() && t.from != state) continue;
        const Parameter* p = FindParam(t.param);
        if (!p) continue;
        // For a flag transition from any state, the target must differ from the current state.
        // With "open" true leading to "Shown", it fires once and then rests, instead of entering
        // "Shown" every frame.
        bool holds =
            t.isTrigger ? p->value : (p->value == t.value && (t.from.empty() ? state != t.to : true));
        if (!holds) continue;
        int target = FindState(t.to);
        if (target < 0) {
            Log::Warning("Animator transition leads to the unknown state \"" + t.to + "\".");
            // The trigger is not consumed, and later transitions still get their chance.
            continue;
        }
        if (t.isTrigger) consumed_.push_back(static_cast<size_t>(p - params_.data()));
        // Cleared before Enter, so a trigger set by an exit or enter callback survives until the
        // next evaluation. An index listed twice, by a reaction and the transition, does no harm.
        for (size_t i : consumed_)
            params_[i].value = false;
        consumed_.clear();
        Enter(target);
        return;
    }
    // No transition was taken, so only triggers used by reactions are cleared.
    for (size_t i : consumed_)
        params_[i].value = false;
}

} // namespace engine
