/*
 * Checks an animator's triggers, flags and states, which are set from outside and acted on when
 * the engine steps. Each test creates its Engine before any object, then alternates changes with
 * Step and looks at what the callbacks recorded. A change taken back before the next step goes
 * unnoticed.
 */
#include "engine/ui/Animator.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
EngineConfig Config() {
    EngineConfig c;
    c.inMemorySettings = true;
    return c;
}
} // namespace

TEST(UiAnimator, ATriggerActsOnceAndWaitsWhileTheAnimatorIsOff) {
    Engine e(Config());
    auto* anim = GameObject::Create("Popup")->AddComponent<Animator>();
    int shows = 0;
    anim->OnTrigger("Show", [&] { ++shows; });

    anim->SetTrigger("Show");
    e.Step(1.0f / 60);
    e.Step(1.0f / 60);
    // The first step calls the reaction and uses the trigger up, so the second finds nothing to
    // do.
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(anim->IsTriggerSet("Show"));

    anim->SetTrigger("Show");
    anim->ResetTrigger("Show");
    e.Step(1.0f / 60);
    EXPECT_EQ(shows, 1);

    anim->SetEnabled(false);
    anim->SetTrigger("Show");
    e.Step(1.0f / 60);
    EXPECT_EQ(shows, 1);
    // A disabled animator still stores the trigger; the first step after enabling acts on it,
    // taking shows from 1 to 2.
    EXPECT_TRUE(anim->IsTriggerSet("Show"));
    anim->SetEnabled(true);
    e.Step(1.0f / 60);
    EXPECT_EQ(shows, 2);

    // A trigger nothing uses stays set.
    anim->SetTrigger("Unused");
    e.Step(1.0f / 60);
    EXPECT_TRUE(anim->IsTriggerSet("Unused"));
}

TEST(UiAnimator, FlagReactionsHearChangesOnly) {
    Engine e(Config());
    auto* anim = GameObject::Create("Indicator")->AddComponent<Animator>();
    std::vector<bool> heard;
    anim->OnBoolChanged("ConnectionFailed", [&](bool v) { heard.push_back(v); });
    anim->SetBool("ConnectionFailed", true);
    e.Step(1.0f / 60);
    anim->SetBool("ConnectionFailed", true);
    e.Step(1.0f / 60);
    anim->SetBool("ConnectionFailed", false);
    anim->SetBool("ConnectionFailed", true); // back before the animator looked: no change
    e.Step(1.0f / 60);
    anim->SetBool("ConnectionFailed", false);
    e.Step(1.0f / 60);
    // Five SetBool calls give two reports, because each step compares the flag with the value last
    // seen, not with each call.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(anim->GetBool("ConnectionFailed"));
    EXPECT_FALSE(anim->GetBool("NeverSet"));
}

TEST(UiAnimator, StatesFollowTriggerAndFlagTransitions) {
    Engine e(Config());
    auto* anim = GameObject::Create("RateUs")->AddComponent<Animator>();
    std::vector<std::string> log;
    // The callbacks run long after this lambda returns, so name is copied into them.
    auto state = [&](const std::string& name) {
        anim->AddState(
            name, [&log, name] { log.push_back("enter " + name); },
            [&log, name] { log.push_back("exit " + name); });
    };
    state("Idle");
    state("Positive");
    state("Hidden");
    anim->AddTriggerTransition("Idle", "Positive", "Positive");
    // An empty source name lets the transition leave whichever state is current, here Positive.
    anim->AddBoolTransition("", "Hide", true, "Hidden");
    anim->AddBoolTransition("Hidden", "Hide", false, "Idle");

    e.Step(1.0f / 60);
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->SetTrigger("Positive");
    e.Step(1.0f / 60);
    EXPECT_TRUE(anim->IsInState("Positive"));
    EXPECT_FALSE(anim->IsTriggerSet("Positive"));

    // The trigger transition only leaves Idle: set again in Positive it waits.
    anim->SetTrigger("Positive");
    anim->SetBool("Hide", true);
    e.Step(1.0f / 60);
    // Hide is still true, yet the log shows a single "enter Hidden": the state is not entered
    // again from itself.
    e.Step(1.0f / 60);
    EXPECT_TRUE(anim->IsInState("Hidden"));
    anim->SetBool("Hide", false);
    e.Step(1.0f / 60);
    // The waiting trigger is not used in the step that returns to Idle, so one step makes one
    // transition here.
    EXPECT_TRUE(anim->IsInState("Idle"));
    e.Step(1.0f / 60); // the waiting trigger now fires from Idle
    EXPECT_TRUE(anim->IsInState("Positive"));
    EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Positive", "exit Positive",
                                             "enter Hidden", "exit Hidden", "enter Idle", "exit Idle",
                                             "enter Positive"}));
    EXPECT_FALSE(anim->Play("NoSuchState"));
}
