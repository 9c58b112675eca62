#pragma once
// A small state machine driven by named parameters, in the shape popups and indicators expect:
// flags (SetBool/GetBool) and triggers (SetTrigger/ResetTrigger). A trigger stays set until something
// uses it (a transition or a reaction), and is then consumed: it acts once.
//
// The animations themselves are code or tweens: a state has enter and exit callbacks, so a "Show"
// state can start a scale tween and a "Hide" state a fade. Reactions are the shortcut for animators
// that need no states: a callback per trigger (consumes it) or per flag change.
//
// Parameters are evaluated once a frame in LateUpdate while the animator is active and enabled (so a
// trigger set in Update acts in the same frame); a switched-off animator keeps its triggers pending.

#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Animator : public Component {
public:
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    // States. The first state added is entered on the first evaluation.
    void AddState(const std::string& name, std::function<void()> onEnter = {},
                  std::function<void()> onExit = {});
    // A transition taken when the trigger is set, from `from` (empty: from any state). The trigger is
    // consumed; the target state is entered again even when it is the current one.
    void AddTriggerTransition(const std::string& from, const std::string& trigger, const std::string& to);
    // A transition taken while the flag has `value`, from `from` (empty: any state other than `to`).
    void AddBoolTransition(const std::string& from, const std::string& flag, bool value,
                           const std::string& to);
    // Enters a state at once (exit of the current one, enter of the new one); false for an unknown name.
    bool Play(const std::string& state);
    const std::string& currentState() const;
    bool IsInState(const std::string& state) const { return currentState() == state; }

    // Reactions; each returns an id for RemoveReaction.
    int OnTrigger(const std::string& trigger, std::function<void()> fn);
    int OnBoolChanged(const std::string& flag, std::function<void(bool)> fn);
    void RemoveReaction(int id);

    // Runs one evaluation now (the engine does it every frame).
    void Evaluate();

protected:
    void LateUpdate() override { Evaluate(); }

private:
    struct Parameter {
        std::string name;
        bool value = false;     // a flag's value, or whether a trigger is set
        bool delivered = false; // a flag's value as the reactions last heard it
        bool isTrigger = false;
    };
    struct State {
        std::string name;
        std::function<void()> onEnter, onExit;
    };
    struct Transition {
        std::string from, param, to;
        bool isTrigger = false;
        bool value = true;
    };
    struct Reaction {
        int id = 0;
        std::string param;
        std::function<void()> onTrigger;
        std::function<void(bool)> onBool;
    };
    Parameter& Param(const std::string& name, bool isTrigger);
    const Parameter* FindParam(const std::string& name) const;
    int FindState(const std::string& name) const;
    void Enter(int state);

    std::vector<Parameter> params_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<Reaction> reactions_;
    std::vector<std::size_t> consumed_; // scratch: trigger indices used in one evaluation
    int current_ = -1;
    int nextReactionId_ = 1;
};

} // namespace engine
