/*
 * Drives the tween system through a real engine stepped by hand, so each expected value can be
 * worked out from the time that has passed. Most tests build tweens or sequences on a plain float,
 * a Transform or a small component, call Step with a chosen frame time, and compare the value and
 * the callback counts after it. Timing, easing, loops and sequences come first, then killing,
 * pausing and destroyed targets, and then calls made from inside callbacks in the middle of a
 * tick. The callbacks capture locals by reference, so no step may run a tween after the locals it
 * uses are gone.
 */
#include "engine/anim/Tween.h"
#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct TweenFixture : ::testing::Test {
    // Filled by callbacks when their order or number matters; a test that loops over cases clears
    // it between them.
    std::vector<std::string> journal;
    static EngineConfig Config() {
        EngineConfig c;
        // Keeps the tests away from a settings file on disk.
        c.inMemorySettings = true;
        return c;
    }
    // GoogleTest builds the fixture anew for each test, so a test starts with its own engine.
    Engine engine{Config()};
    void Steps(int n, float dt) {
        for (int i = 0; i < n; ++i)
            engine.Step(dt);
    }
};

// Scene objects shaped like the UI's: a public colour, an opacity, an anchored position.
struct Tinted : Component {
    // The type has no base that knows about colours, so Tweens::Color and Tweens::Fade must work
    // on this member directly.
    Color color = Color(1, 0, 0, 1);
};
// Fade accepts this type as well as Tinted: here it moves alpha, there the alpha of color.
struct Group : Component {
    float alpha = 1;
};
struct Anchored : Component {
    Vec2 anchoredPosition{0, 0};
};

// A float that tweens can read and write.
struct Value {
    // Get and Set capture the address of this object, so it must stay in place and outlive the
    // last step of a tween that uses it.
    float v = 0;
    std::function<float()> Get() {
        return [this] { return v; };
    }
    std::function<void(float)> Set() {
        return [this](float x) { v = x; };
    }
};

TEST(EaseTest, CurvesHitKnownValuesAndTheirEnds) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The InOut curves are sampled at 0.25 or 0.75, because at 0.5 a symmetric curve gives 0.5
    // whatever its shape. InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625. An Out curve mirrors its In
    // curve: InBounce gives 0.234375 at 0.5 and OutBounce 1 - 0.234375 = 0.765625.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},         {Ease::InSine, 0.5f, 0.292893f},
        {Ease::OutSine, 0.5f, 0.707107f},     {Ease::InOutSine, 0.25f, 0.146447f},
        {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},       {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},       {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.75f, 0.96875f},  {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},      {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InBack, 0.5f, -0.0876975f},    {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.099682f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4) << static_cast<int>(c.ease) << " at " << c.t;
    // Walks the enum by number up to InOutBounce, which also covers eases that are not in the
    // table. An ease added after InOutBounce would need this bound moved.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 0), 0, 1e-6) << e;
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 1), 1, 1e-6) << e;
    }
}

TEST(EaseTest, AnimationCurveInterpolatesBetweenKeysAndIsFlatOutside) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 2);
    EXPECT_NEAR(line.Evaluate(0.25f), 0.5f, 1e-6);
    AnimationCurve s = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(s.Evaluate(0.25f), 0.15625f, 1e-6); // 3u^2 - 2u^3
    EXPECT_NEAR(s.Evaluate(-1), 0, 1e-6);
    EXPECT_NEAR(s.Evaluate(2), 1, 1e-6);
    // A curve without keys answers 0 instead of reading a key that is not there.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST_F(TweenFixture, FloatTweenFollowsItsEaseAndCompletesOnTheLastFrame) {
    Value x;
    int completes = 0, kills = 0;
    TweenHandle t = Tweens::Float(x.Get(), x.Set(), 1.0f, 1.0f)
                        .SetEase(Ease::InQuad)
                        .OnComplete([&] { ++completes; })
                        .OnKill([&] { ++kills; });
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
    // The squares of 0.25, 0.5, 0.75 and 1. The tween is still active before the fourth step and
    // is finished and gone after it.
    const float expected[] = {0.0625f, 0.25f, 0.5625f, 1.0f};
    for (float e : expected) {
        EXPECT_TRUE(t.IsActive());
        engine.Step(0.25f);
        EXPECT_NEAR(x.v, e, 1e-6);
    }
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
    // Kill(true) completes a live tween, so the unchanged count below shows that the handle no
    // longer reaches anything.
    t.Kill(true); // a dead handle is harmless
    engine.Step(0.25f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenFixture, CustomEaseAndIntegerRounding) {
    Value x;
    // The curve ends at 2, not 1, and the result is not clamped: the tween from 0 to 1 finishes at
    // 2.
    Tweens::Float(x.Get(), x.Set(), 1.0f, 1.0f).SetEase(AnimationCurve::Linear(0, 0, 1, 2));
    int n = -1;
    std::vector<int> seen;
    Tweens::Int(0, 10, 1.0f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Steps(4, 0.25f);
    EXPECT_NEAR(x.v, 2.0f, 1e-6);
    EXPECT_EQ(seen, (std::vector<int>{3, 5, 8, 10})); // 2.5 and 7.5 round up
    Tweens::Int([&] { return n; }, [&](int v) { n = v; }, 5, 0.5f).SetRelative();
    Steps(2, 0.25f);
    EXPECT_EQ(n, 4); // -1 + 5
}

TEST_F(TweenFixture, DelayReadsStartValuesWhenItEndsAndTimeCarriesOver) {
    Transform& t = GameObject::Create("Mover")->transform();
    int starts = 0;
    TweenHandle h =
        Tweens::LocalMoveX(t, 2.0f, 0.2f).SetDelay(0.1f).SetEase(Ease::Linear).OnStart([&] { ++starts; });
    engine.Step(0.05f);
    EXPECT_EQ(starts, 0);
    t.SetLocalPosition({1, 0, 0}); // moved during the delay: the tween starts from here
    engine.Step(0.1f);             // 0.05 s past the delay
    EXPECT_EQ(starts, 1);
    // 0.05 s of 0.2 s is a quarter of the way from 1 to 2. A start value read when the tween was
    // made would have given 0.5.
    EXPECT_NEAR(t.localPosition().x, 1.25f, 1e-5);
    // The delay is not part of the elapsed time.
    EXPECT_NEAR(h.Elapsed(), 0.05f, 1e-5);
    engine.Step(1.0f);
    EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-6);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenFixture, SixtyFramesPerSecondEndsAHalfSecondTweenOnFrameThirty) {
    Value x;
    long long doneAt = -1;
    Tweens::Float(x.Get(), x.Set(), 1.0f, 0.5f).OnComplete([&] { doneAt = Time::frameCount(); });
    // Thirty rounded additions of 1/60 need not give exactly 0.5, which could push the end to
    // frame 31. The ten spare steps let a late end show up as its own frame number.
    Steps(40, 1.0f / 60);
    EXPECT_EQ(doneAt, 30);
}

TEST_F(TweenFixture, LoopTypesAtLoopBoundariesAndBetween) {
    struct Case {
        LoopType type;
        std::vector<float> values; // every half second of three one-second loops
    };
    // On a loop boundary the value already belongs to the next loop: Restart shows 0 after one
    // second, not 1. Only the last loop keeps its end value. Yoyo ends at 1 because its third loop
    // plays forwards, and Incremental adds 1 per loop.
    const Case cases[] = {
        {LoopType::Restart, {0.5f, 0, 0.5f, 0, 0.5f, 1}},
        {LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1}},
        {LoopType::Incremental, {0.5f, 1, 1.5f, 2, 2.5f, 3}},
    };
    for (const Case& c : cases) {
        Value x;
        int steps = 0, completes = 0;
        Tweens::Float(x.Get(), x.Set(), 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        for (float expected : c.values) {
            engine.Step(0.5f);
            EXPECT_NEAR(x.v, expected, 1e-5)
                << static_cast<int>(c.type) << " at frame " << Time::frameCount();
        }
        // The end of the last loop counts as a step as well as a completion.
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenFixture, EndlessLoopRunsUntilCompletedAtTheEndOfItsLoop) {
    Value x;
    int steps = 0, completes = 0;
    TweenHandle t = Tweens::Float(x.Get(), x.Set(), 1.0f, 1.0f)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo)
                        .OnStepComplete([&] { ++steps; })
                        .OnComplete([&] { ++completes; });
    Steps(41, 0.25f); // 10.25 s: the eleventh loop plays forwards
    EXPECT_EQ(steps, 10);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_TRUE(std::isinf(t.Duration()));
    EXPECT_NEAR(x.v, 0.25f, 1e-5);
    // An endless tween has no final end, so Complete goes to the end of the loop it is in. The
    // eleventh loop runs forwards, which makes that 1.
    t.Complete();
    EXPECT_NEAR(x.v, 1.0f, 1e-6);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, SequencePlacesStepsAndCarriesTimeAcrossThem) {
    Value x, y;
    int z = 0;
    float xAtCallback = -1;
    bool done = false;
    // The times on the right already include the PrependInterval at the end of the chain, which
    // moves everything placed before it 0.5 s later. Insert at 0.25 therefore starts at 0.75, and
    // Join starts together with the step appended just before it.
    SequenceHandle s = Tweens::Sequence();
    s.Append(Tweens::Float(x.Get(), x.Set(), 1.0f, 1.0f).SetEase(Ease::Linear))        // 0.5 - 1.5
        .AppendCallback([&] { xAtCallback = x.v; })                                    // 1.5
        .Append(Tweens::Float(x.Get(), x.Set(), 3.0f, 1.0f).SetEase(Ease::Linear))     // 1.5 - 2.5
        .Join(Tweens::Float(y.Get(), y.Set(), 1.0f, 0.5f).SetEase(Ease::Linear))       // 1.5 - 2.0
        .Insert(0.25f, Tweens::Int([&] { return z; }, [&](int v) { z = v; }, 4, 0.5f)) // 0.75 - 1.25
        .AppendInterval(0.5f)                                                          // ends at 3.0
        .PrependInterval(0.5f)
        .OnComplete([&] { done = true; });
    // 0.5 s in front, two steps of 1 s and 0.5 s behind; the joined and inserted tweens lie within
    // that and add nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 3.0f);
    engine.Step(0.6f);
    EXPECT_NEAR(x.v, 0.1f, 1e-5);
    EXPECT_EQ(z, 0);
    // At 1.2 s the first step is 0.7 s in. The inserted tween is at 0.9 of its time, where OutQuad
    // gives 0.99, and 4 * 0.99 = 3.96 rounds to 4.
    engine.Step(0.6f);
    EXPECT_NEAR(x.v, 0.7f, 1e-5);
    EXPECT_EQ(z, 4);   // 0.45 s into a 0.5 s OutQuad rounds to the end value
    engine.Step(0.6f); // 1.8 s: the first step ends, the callback runs, the second starts 0.3 s in
    EXPECT_FLOAT_EQ(xAtCallback, 1.0f);
    // 1 + (3 - 1) * 0.3 = 1.6. A start value read when the sequence was built would have been 0
    // and given 0.9.
    EXPECT_NEAR(x.v, 1.6f, 1e-5); // started from 1, where the first step ended
    EXPECT_NEAR(y.v, 0.6f, 1e-5);
    engine.Step(0.6f);
    EXPECT_NEAR(x.v, 2.8f, 1e-5);
    EXPECT_NEAR(y.v, 1.0f, 1e-6);
    // At 2.4 s the closing interval is still to come, and it holds back the completion until 3.0
    // s.
    EXPECT_FALSE(done);
    engine.Step(0.6f);
    EXPECT_NEAR(x.v, 3.0f, 1e-6);
    EXPECT_TRUE(done);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenFixture, EndlessPulseSequenceRestartsFromItsStartValues) {
    auto* body = GameObject::Create("Block")->AddComponent<Tinted>();
    const Color red(1, 0, 0, 1);
    SequenceHandle pulse = Tweens::Sequence();
    pulse.Append(Tweens::Color(*body, Color::White(), 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::Color(*body, red, 0.5f).SetEase(Ease::Linear))
        .SetLoops(-1);
    // Red is 1 in both colours, so green alone shows the pulse. The 0 at 1.0 s is where the second
    // loop begins, again from red.
    const float greenAt[] = {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f};
    for (float g : greenAt) {
        engine.Step(0.25f);
        EXPECT_NEAR(body->color.g, g, 1e-5) << "at " << Time::time();
    }
    pulse.Kill();
    // Kill without completing leaves the colour where it was, at the white peak, and this step
    // must not move it.
    engine.Step(0.25f);
    EXPECT_NEAR(body->color.g, 1.0f, 1e-5);
    EXPECT_FALSE(pulse.IsActive());
}

TEST_F(TweenFixture, SequenceLoopTypes) {
    struct Case {
        LoopType type;
        float midway, end; // after 1.5 s and after 3 s
        std::vector<std::string> calls;
    };
    // One relative step of +1 with a callback at its end, three loops.
    const Case cases[] = {
        {LoopType::Restart, 0.5f, 1, {"cb", "cb", "cb"}},
        {LoopType::Yoyo, 0.5f, 1, {"cb", "cb"}}, // the backward pass runs no callback
        {LoopType::Incremental, 1.5f, 3, {"cb", "cb", "cb"}},
    };
    for (const Case& c : cases) {
        Transform& t = GameObject::Create("Spinner")->transform();
        journal.clear();
        Tweens::Sequence()
            .Append(Tweens::LocalMoveX(t, 1.0f, 1.0f).SetRelative().SetEase(Ease::Linear))
            .AppendCallback([&] { journal.push_back("cb"); })
            .SetLoops(3, c.type);
        // One step crosses the loop boundary at 1 s, so it has to finish the first loop with its
        // callback and carry the other 0.5 s into the second. Yoyo is then halfway back and
        // Incremental halfway from 1 to 2.
        engine.Step(1.5f);
        EXPECT_NEAR(t.localPosition().x, c.midway, 1e-5) << static_cast<int>(c.type);
        Steps(3, 0.5f);
        EXPECT_NEAR(t.localPosition().x, c.end, 1e-5) << static_cast<int>(c.type);
        EXPECT_EQ(journal, c.calls) << static_cast<int>(c.type);
    }
}

TEST_F(TweenFixture, KillWithAndWithoutCompleting) {
    for (bool complete : {false, true}) {
        Value x;
        int completes = 0, kills = 0;
        bool callbackRan = false;
        // OnKill has to run exactly once in both rounds, even though completing already ends the
        // tween by itself.
        TweenHandle t = Tweens::Float(x.Get(), x.Set(), 1.0f, 1.0f)
                            .SetEase(Ease::Linear)
                            .OnComplete([&] { ++completes; })
                            .OnKill([&] { ++kills; });
        SequenceHandle s = Tweens::Sequence();
        s.AppendInterval(1.0f).AppendCallback([&] { callbackRan = true; });
        engine.Step(0.5f);
        t.Kill(complete);
        s.Kill(complete);
        EXPECT_NEAR(x.v, complete ? 1.0f : 0.5f, 1e-6);
        EXPECT_EQ(completes, complete ? 1 : 0);
        EXPECT_EQ(kills, 1);
        EXPECT_EQ(callbackRan, complete); // completing a sequence runs what it passes
        engine.Step(0.5f);
        EXPECT_NEAR(x.v, complete ? 1.0f : 0.5f, 1e-6);
        EXPECT_EQ(kills, 1);
    }
}

TEST_F(TweenFixture, PauseAndPlayOneOrAll) {
    Value x, y;
    TweenHandle a = Tweens::Float(x.Get(), x.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Float(y.Get(), y.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    engine.Step(0.25f);
    a.Pause();
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(a.IsActive());
    engine.Step(0.25f);
    EXPECT_NEAR(x.v, 0.25f, 1e-6);
    EXPECT_NEAR(y.v, 0.5f, 1e-6);
    // The result counts the tweens that this call paused, and a was paused before.
    EXPECT_EQ(Tweens::PauseAll(), 1); // only the one still playing
    engine.Step(0.25f);
    EXPECT_NEAR(y.v, 0.5f, 1e-6);
    // Also resumes a, which was paused through its own handle. Both go on from where they stopped,
    // as paused time does not count.
    EXPECT_EQ(Tweens::PlayAll(), 2);
    engine.Step(0.25f);
    EXPECT_NEAR(x.v, 0.5f, 1e-6);
    EXPECT_NEAR(y.v, 0.75f, 1e-6);
}

TEST_F(TweenFixture, RealTimeTweensIgnoreTheTimeScale) {
    Value scaled, real;
    Tweens::Float(scaled.Get(), scaled.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) puts the tween on unscaled time, so it moves 0.5 s in a step that is worth 0
    // s to the other one.
    Tweens::Float(real.Get(), real.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0);
    engine.Step(0.5f);
    EXPECT_EQ(scaled.v, 0);
    EXPECT_NEAR(real.v, 0.5f, 1e-6);
}

TEST_F(TweenFixture, KillByTargetOrId) {
    Transform& a = GameObject::Create("A")->transform();
    Transform& b = GameObject::Create("B")->transform();
    Value x;
    Tweens::LocalMove(a, {1, 0, 0}, 1.0f);
    Tweens::Scale(a, 2.0f, 1.0f);
    TweenHandle other = Tweens::LocalMove(b, {1, 0, 0}, 1.0f);
    // A tween made from a getter and a setter names no object to kill it by, so it gets an id.
    TweenHandle named = Tweens::Float(x.Get(), x.Set(), 1.0f, 1.0f).SetId("pulse");
    EXPECT_TRUE(Tweens::IsTweening(&a));
    // The move and the scale both have this transform as their target; the move on b has not.
    EXPECT_EQ(Tweens::Kill(&a), 2);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_EQ(Tweens::Kill("pulse"), 1);
    EXPECT_FALSE(named.IsActive());
    EXPECT_TRUE(other.IsActive());
    engine.Step(0.5f);
    EXPECT_EQ(a.localPosition().x, 0);
    EXPECT_GT(b.localPosition().x, 0);
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(Tweens::Manager().ActiveCount(), 0);
}

TEST_F(TweenFixture, DestroyedTargetStopsItsTweensWithoutTouchingThem) {
    GameObject* doomed = GameObject::Create("Doomed");
    GameObject* kept = GameObject::Create("Kept");
    auto* tint = kept->AddComponent<Tinted>();
    int callbacks = 0;
    TweenHandle move = Tweens::Move(doomed->transform(), {5, 0, 0}, 1.0f)
                           .OnUpdate([&] { ++callbacks; })
                           .OnComplete([&] { ++callbacks; })
                           .OnKill([&] { ++callbacks; });
    TweenHandle fade = Tweens::Fade(*tint, 0.0f, 1.0f);
    // The sequence loses its step on the destroyed object and goes on with the rest.
    Value x;
    bool sequenceDone = false;
    SequenceHandle s = Tweens::Sequence();
    s.Append(Tweens::Scale(doomed->transform(), 3.0f, 1.0f))
        .Join(Tweens::Float(x.Get(), x.Set(), 1.0f, 1.0f).SetEase(Ease::Linear))
        .OnComplete([&] { sequenceDone = true; });
    engine.Step(0.25f);
    // Drops the update of the first frame, so that the count below covers only the time from
    // Destroy on.
    callbacks = 0;
    GameObject::Destroy(doomed);
    // Destroys the component alone. Its object lives on, so the fade must watch the component it
    // was given.
    GameObject::Destroy(tint);
    engine.Step(0.25f); // destruction takes effect at the end of this frame
    engine.Step(0.25f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    // OnKill and OnComplete stay silent too when a target is destroyed.
    EXPECT_EQ(callbacks, 1); // the update of the frame in which Destroy was called, no more
    // The fourth quarter second: the sequence still ends at 1 s though one of its two tweens is
    // gone.
    engine.Step(0.25f);
    EXPECT_NEAR(x.v, 1.0f, 1e-6);
    EXPECT_TRUE(sequenceDone);
}

TEST_F(TweenFixture, TweensKillingThemselvesAndEachOtherInOneTick) {
    Value a, b, c;
    int aCompletes = 0, aKills = 0, bCompletes = 0, bKills = 0, cCompletes = 0, cKills = 0;
    // Declared ahead of the tweens because the callbacks capture both handles by reference, and
    // the first callback is written before hb is assigned.
    TweenHandle ha, hb;
    // Both end in the same tick; the first to complete kills the other, which must then not complete.
    ha = Tweens::Float(a.Get(), a.Set(), 1.0f, 1.0f)
             .OnComplete([&] {
                 ++aCompletes;
                 hb.Kill();
             })
             .OnKill([&] { ++aKills; });
    hb = Tweens::Float(b.Get(), b.Set(), 1.0f, 1.0f)
             .OnComplete([&] {
                 ++bCompletes;
                 ha.Kill();
             })
             .OnKill([&] { ++bKills; });
    // This one kills itself on its first update and starts a new tween, which waits for the next tick.
    Value fresh;
    TweenHandle hc;
    hc = Tweens::Float(c.Get(), c.Set(), 1.0f, 2.0f)
             .OnUpdate([&] {
                 // Called from inside the tween's own update. The line after it still uses the
                 // captured references, so the running callback must outlast the kill.
                 hc.Kill();
                 Tweens::Float(fresh.Get(), fresh.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
             })
             .OnComplete([&] { ++cCompletes; })
             .OnKill([&] { ++cKills; });
    engine.Step(1.0f);
    EXPECT_EQ(aCompletes, 1);
    EXPECT_EQ(aKills, 1);
    EXPECT_EQ(bCompletes, 0);
    EXPECT_EQ(bKills, 1);
    EXPECT_EQ(cCompletes, 0);
    EXPECT_EQ(cKills, 1);
    // The step was 1 s long, enough to finish the new tween had it joined this tick.
    EXPECT_EQ(fresh.v, 0);
    engine.Step(0.5f);
    EXPECT_NEAR(fresh.v, 0.5f, 1e-6);
    // The tween on fresh is the one left, halfway through.
    EXPECT_EQ(Tweens::Manager().ActiveCount(), 1);
}

TEST_F(TweenFixture, CallbackKillingEverythingDuringTheTick) {
    Value x, y;
    int kills = 0;
    // This tween was made first and updates first, so its callback removes the second one while
    // the tick is still going through them.
    Tweens::Float(x.Get(), x.Set(), 1.0f, 1.0f).OnUpdate([] { Tweens::KillAll(); }).OnKill([&] { ++kills; });
    Tweens::Float(y.Get(), y.Set(), 1.0f, 1.0f).OnKill([&] { ++kills; });
    engine.Step(0.5f);
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(y.v, 0); // killed before its turn in the tick
    EXPECT_EQ(Tweens::Manager().ActiveCount(), 0);
}

TEST_F(TweenFixture, RotationsAbsoluteRelativeAndSpinning) {
    // Orientations are compared by the angle between them, because different Euler angles can
    // describe the same one.
    auto angle = [](Quat a, Quat b) { return Quat::Angle(a, b); };
    Transform& board = GameObject::Create("Board")->transform();
    board.SetLocalEulerAngles({30, 0, 45});
    // Relative adds the angles to the starting ones: 45 + 90 gives the 135 expected below, with
    // the 30 on x unchanged.
    Tweens::LocalRotate(board, {0, 0, 90}, 0.5f).SetRelative();
    Transform& spinner = GameObject::Create("Spinner")->transform();
    Tweens::LocalRotate(spinner, {0, 0, 90}, 1.0f, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    Transform& shortWay = GameObject::Create("Short")->transform();
    Tweens::LocalRotate(shortWay, {0, 0, 270}, 1.0f).SetEase(Ease::Linear);
    Transform& longWay = GameObject::Create("Long")->transform();
    // FastBeyond360 keeps the full turn, so halfway is 180. By the short way, 360 is the same
    // orientation as 0 and nothing would turn.
    Tweens::LocalRotate(longWay, {0, 0, 360}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    engine.Step(0.5f);
    EXPECT_LT(angle(board.localRotation(), Quat::Euler(30, 0, 135)), 0.05f);
    EXPECT_LT(angle(shortWay.localRotation(), Quat::Euler(0, 0, -45)), 0.05f); // -90 is the short way
    EXPECT_LT(angle(longWay.localRotation(), Quat::Euler(0, 0, 180)), 0.05f);
    engine.Step(2.0f);
    EXPECT_LT(angle(spinner.localRotation(), Quat::Euler(0, 0, 225)), 0.05f); // two and a half quarter turns
}

TEST_F(TweenFixture, ColourAlphaAndAnchoredPositionTargets) {
    GameObject* o = GameObject::Create("Ui");
    auto* tint = o->AddComponent<Tinted>();
    auto* group = o->AddComponent<Group>();
    auto* banner = o->AddComponent<Anchored>();
    Tweens::Fade(*tint, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Fade(*group, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::AnchorPosY(*banner, -90.0f, 1.0f).SetEase(Ease::OutBack);
    // The y passed in is read now, while it is still 0. This tween therefore holds y at 0 and,
    // made after AnchorPosY, overwrites its move towards -90 in each tick.
    Tweens::AnchorPos(*banner, {10, banner->anchoredPosition.y}, 1.0f).SetEase(Ease::Linear);
    engine.Step(0.5f);
    // Setting alpha to 1 on the copy takes the fade out of the comparison.
    EXPECT_EQ(tint->color.WithAlpha(1), Color(1, 0, 0, 1)); // the hue is kept
    EXPECT_NEAR(tint->color.a, 0.5f, 1e-6);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-6);
    engine.Step(0.5f);
    EXPECT_NEAR(banner->anchoredPosition.y, 0.0f, 1e-4); // the later tween on y wrote last
    EXPECT_NEAR(banner->anchoredPosition.x, 10.0f, 1e-6);
}

TEST_F(TweenFixture, DelayedCallFiresOnceAtItsTime) {
    std::vector<long long> frames;
    Tweens::DelayedCall(0.5f, [&] { frames.push_back(Time::frameCount()); });
    // Half a second is 30 frames at this rate; the ten more would add a second entry if the call
    // repeated.
    Steps(40, 1.0f / 60);
    EXPECT_EQ(frames, (std::vector<long long>{30}));
}

TEST_F(TweenFixture, SequenceRefusesTweensItCannotTake) {
    LogCapture log;
    Value x;
    TweenHandle running = Tweens::Float(x.Get(), x.Set(), 1.0f, 1.0f);
    SequenceHandle first = Tweens::Sequence();
    TweenHandle nested = Tweens::Float(x.Get(), x.Set(), 2.0f, 1.0f);
    first.Append(nested);
    // Starts running and first, which the refusals below depend on.
    engine.Step(0.1f);
    SequenceHandle second = Tweens::Sequence();
    // Refused in turn: a tween that has started, one that first already owns, and the sequence
    // itself. The append to first after its start makes the fourth error.
    second.Append(running).Append(nested).Append(second);
    first.Append(Tweens::Float(x.Get(), x.Set(), 3.0f, 1.0f)); // first has started
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already started"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already belongs to a sequence"));
    // Nothing was taken in, so the sequence has no length, and the refused tween goes on by
    // itself.
    EXPECT_FLOAT_EQ(second.Duration(), 0);
    EXPECT_TRUE(running.IsActive());
}

TEST_F(TweenFixture, ExceptionInACallbackIsLoggedAndTheTweenGoesOn) {
    LogCapture log;
    Value x;
    bool completed = false;
    Tweens::Float(x.Get(), x.Set(), 1.0f, 0.5f)
        .OnUpdate([] { throw std::runtime_error("update failed"); })
        .OnComplete([&] { completed = true; });
    // The update throws in both frames. The second is also the last one, so OnComplete must still
    // run after the exception.
    Steps(2, 0.25f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(log.Count(LogLevel::Exception), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "update failed"));
}

} // namespace
