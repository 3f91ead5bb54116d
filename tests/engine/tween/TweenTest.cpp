/*
 * Drives single tweens through the frame loop and checks their values, callbacks and lifetime.
 * Most tests move a small value holder through a getter and a setter, set options on the returned
 * tween, step to a chosen time and compare. Others use helpers that act on game objects, where the
 * target's life decides the tween's. Two small behaviours start tweens from inside a frame and
 * from a coroutine, because the moment of creation decides when a tween first moves. Linear easing
 * is set wherever a value in between is checked.
 */
#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A value a tween can move, with a count of how often it was set.
struct Dial {
    float value = 0;
    // Tells a value that was never written from one written again unchanged.
    int sets = 0;
    // Both lambdas keep a pointer to this object, so it must stay where it is for as long as the
    // tween is stepped.
    std::shared_ptr<ValueTween<float>> To(float end, float seconds) {
        return Tweens::To<float>([this] { return value; },
                                 [this](const float& v) {
                                     value = v;
                                     ++sets;
                                 },
                                 end, seconds);
    }
};

// Starts a tween on its own object from Update, as game code does.
class Starter : public Behaviour {
    WENDLE_COMPONENT(Starter)
public:
    Dial* dial = nullptr;
    bool done = false;
    void Update() override {
        // Update runs each frame; the flag makes it start a single tween.
        if (!done) {
            done = true;
            dial->To(10, 1.0f)->SetEase(Ease::Linear);
            EXPECT_TRUE(FrameLoop::InFrame());
        }
    }
};

} // namespace

// Each test starts with no tweens left from the one before.
class TweenTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TweenManager::KillAll();
    }
};

TEST_F(TweenTest, RunsFromTheCurrentValueToTheEndAndCompletesOnce) {
    Dial dial{20};
    int completions = 0, kills = 0;
    auto t = dial.To(60, 2.0f);
    t->SetEase(Ease::Linear).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });

    // half way after one second of frames
    FrameLoop::StepSeconds(1.0);
    // One of two seconds from 20 to 60 is 20 + 20 = 40.
    EXPECT_NEAR(dial.value, 40, 1e-3);
    EXPECT_TRUE(t->IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 1);

    // the end, exactly, and the completion runs once
    FrameLoop::StepSeconds(1.0);
    EXPECT_EQ(dial.value, 60);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_FALSE(t->IsActive());
    FrameLoop::StepFrames(10);
    EXPECT_EQ(completions, 1);
    // The kill callback also runs after a normal completion, and likewise once.
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, ADelayWaitsAndTheStartIsTakenWhenItEnds) {
    Dial dial{0};
    int started = 0;
    dial.To(100, 1.0f)->SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
    FrameLoop::StepSeconds(0.25);
    EXPECT_EQ(dial.sets, 0) << "nothing moves during the delay";
    // the value changes while the tween waits: the tween starts from there
    dial.value = 50;
    // The delay uses up the first 0.25 s of this step, which leaves half a second of movement.
    // From 50 that gives 50 + 50 * 0.5 = 75; a start read at creation would have given 50.
    FrameLoop::StepSeconds(0.25 + 0.5);
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(dial.value, 75, 1e-3);
}

TEST_F(TweenTest, FromShowsTheStartValueWhileTheDelayRuns) {
    Dial dial{1};
    // The value already equals the end, so without From there would be nothing to see. From writes
    // 0 at once, before the delay or any frame has passed.
    dial.To(1, 0.5f)->From(0).SetDelay(1.0f);
    EXPECT_EQ(dial.value, 0) << "a delayed fade-in is transparent at once";
    FrameLoop::StepSeconds(1.5);
    EXPECT_EQ(dial.value, 1);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        LoopType type;
        float at1_5, atEnd;
    };
    const Case cases[] = {
        {LoopType::Restart, 50, 100}, // second loop half way from 0 again
        {LoopType::Yoyo, 50, 100},    // second loop half way back; three loops end at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type == LoopType::Yoyo ? "yoyo" : "restart");
        Dial dial{0};
        int steps = 0, completions = 0;
        auto t = dial.To(100, 1.0f);
        t->SetEase(Ease::Linear)
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completions; });
        FrameLoop::StepSeconds(1.25);
        // The two loop types agree at 1.5 s, so this earlier check is the one that tells them
        // apart: a quarter into the second loop, yoyo is back at 75 and restart is up at 25.
        EXPECT_NEAR(dial.value, c.type == LoopType::Yoyo ? 75 : 25, 1e-3);
        EXPECT_EQ(steps, 1);
        FrameLoop::StepSeconds(0.25);
        EXPECT_NEAR(dial.value, c.at1_5, 1e-3);
        FrameLoop::StepSeconds(1.5);
        EXPECT_EQ(dial.value, c.atEnd);
        // The step callback runs at the end of each loop, the last one included, while the
        // completion waits for all three.
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(t->IsActive());
    }
}

TEST_F(TweenTest, AnEvenYoyoEndsWhereItStarted) {
    Dial dial{10};
    // Two loops of 0.5 s end at 1 s, the second running back to 10. The ease is left alone because
    // only the end is checked.
    dial.To(20, 0.5f)->SetLoops(2, LoopType::Yoyo);
    FrameLoop::StepSeconds(1.0);
    EXPECT_EQ(dial.value, 10);
}

TEST_F(TweenTest, AnEndlessLoopRunsUntilKilledAndCompletesAtTheLoopEnd) {
    Dial dial{0};
    int completions = 0;
    auto t = dial.To(100, 1.0f);
    t->SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { ++completions; });
    FrameLoop::StepSeconds(10.5);
    EXPECT_TRUE(t->IsActive());
    // Ten loops have passed and the eleventh is half way. The tolerance is wider than elsewhere,
    // as rounding adds up over the many frames.
    EXPECT_NEAR(dial.value, 50, 1e-2);
    // An endless tween has no last loop, so Complete jumps to the end of a single one.
    t->Complete();
    EXPECT_EQ(dial.value, 100);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd) {
    Dial a{0}, b{0};
    int completions = 0;
    auto ta = a.To(100, 1.0f);
    ta->SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    auto tb = b.To(100, 1.0f);
    tb->SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    FrameLoop::StepSeconds(0.5);
    // a stops where it is, without its completion; b jumps to its end
    ta->Kill();
    // Both tweens add to the same counter. A count of 1 therefore shows that the plain kill above
    // ran no completion and this one did.
    tb->Kill(true);
    EXPECT_NEAR(a.value, 50, 1e-3);
    EXPECT_EQ(b.value, 100);
    EXPECT_EQ(completions, 1);
    FrameLoop::StepSeconds(1.0);
    EXPECT_NEAR(a.value, 50, 1e-3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatObjectsTweensOrOneKindOfThem) {
    GameObject* button = GameObject::Create("Button");
    GameObject* other = GameObject::Create("Other");
    auto scale = Tweens::Scale(*button, 2.0f, 1.0f);
    auto move = Tweens::LocalMove(*button, {100, 0, 0}, 1.0f);
    auto otherScale = Tweens::Scale(*other, 2.0f, 1.0f);
    FrameLoop::StepSeconds(0.5);

    // the click bounce stops the button's scale tweens only
    EXPECT_EQ(Tweens::Kill(button, "scale"), 1);
    EXPECT_FALSE(scale->IsActive());
    EXPECT_TRUE(move->IsActive());
    EXPECT_TRUE(Tweens::IsTweening(button));

    // then everything on the button; the other object goes on
    EXPECT_EQ(Tweens::Kill(button), 1);
    EXPECT_FALSE(Tweens::IsTweening(button));
    EXPECT_TRUE(otherScale->IsActive());
    Vector3 frozen = button->transform().localScale();
    FrameLoop::StepSeconds(1.0);
    EXPECT_EQ(button->transform().localScale(), frozen);
    // A single number scales x and y and leaves z at 1.
    EXPECT_EQ(other->transform().localScale(), (Vector3{2, 2, 1}));
    // A null target matches nothing instead of standing for every tween.
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweenTest, ATweenDiesWithItsTargetWithoutCompleting) {
    GameObject* toast = GameObject::Create("Toast");
    int completions = 0, kills = 0;
    auto t = Tweens::Scale(*toast, 0.0f, 1.0f);
    t->OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    FrameLoop::StepSeconds(0.5);
    Destroy(toast);
    FrameLoop::StepFrames(2); // destroyed at the end of the first, dropped on the second
    EXPECT_FALSE(t->IsActive());
    // Losing the target ends the tween as a kill: the kill callback runs, but the tween never
    // counts as complete.
    EXPECT_FALSE(t->IsComplete());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    // completing a tween whose target is gone touches nothing
    t->Complete();
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    Dial scaled{0}, unscaled{0};
    scaled.To(100, 1.0f)->SetEase(Ease::Linear);
    unscaled.To(100, 1.0f)->SetEase(Ease::Linear).SetUnscaledTime();
    Time::SetTimeScale(0);
    // At time scale 0 the scaled tween gets no time at all, while 30 frames give the unscaled one
    // half a second.
    FrameLoop::StepFrames(30);
    EXPECT_EQ(scaled.value, 0);
    EXPECT_NEAR(unscaled.value, 50, 1e-3);
    Time::SetTimeScale(0.5f);
    // 60 frames at half speed give the scaled tween 0.5 s, so it stands at 50. The unscaled one
    // gets a full second more and passes its end.
    FrameLoop::StepFrames(60);
    EXPECT_NEAR(scaled.value, 50, 1e-3);
    EXPECT_EQ(unscaled.value, 100);
}

TEST_F(TweenTest, PausedTweensHoldTheirPlace) {
    Dial dial{0};
    auto t = dial.To(100, 1.0f);
    t->SetEase(Ease::Linear);
    FrameLoop::StepSeconds(0.25);
    t->Pause();
    FrameLoop::StepSeconds(5);
    EXPECT_NEAR(dial.value, 25, 1e-3);
    // A paused tween is still held by the manager; it just isn't playing. Play goes on from 0.25
    // s, so the five seconds in between don't count.
    EXPECT_FALSE(t->IsPlaying());
    t->Play();
    FrameLoop::StepSeconds(0.25);
    EXPECT_NEAR(dial.value, 50, 1e-3);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstMovesOnTheNext) {
    Dial dial{0};
    GameObject* o = GameObject::Create("Starter");
    Starter* starter = o->AddComponent<Starter>();
    starter->dial = &dial;
    // Steps until Update has run, so the test doesn't depend on which frame a new component is
    // first updated in. The tween has then been made during the last step and must not have moved
    // in it.
    while (!starter->done)
        FrameLoop::Step(0.1);
    EXPECT_EQ(dial.sets, 0);
    FrameLoop::Step(0.1);
    // One step of 0.1 s along a 1 s move to 10 gives 1.
    EXPECT_NEAR(dial.value, 1, 1e-4);
}

TEST_F(TweenTest, ZeroLengthTweensLandOnTheirEndAtTheNextFrame) {
    Dial dial{3};
    int completions = 0;
    // The callback is attached after the tween is made and still runs, so even a zero-length tween
    // waits for a frame before it completes.
    dial.To(9, 0)->OnComplete([&] { ++completions; });
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(dial.value, 9);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, BadSettingsAreLoggedAndReplacedBySafeOnes) {
    Dial dial{0};
    auto t = dial.To(10, 1.0f);
    // A refused setting still returns the tween, so the chain goes on. A negative delay becomes 0,
    // and a loop count of 0 becomes 1.
    t->SetDelay(-2).SetLoops(0);
    EXPECT_TRUE(LoggedError("[Tween.SetDelay]"));
    EXPECT_TRUE(LoggedError("[Tween.SetLoops]"));
    EXPECT_EQ(t->Delay(), 0);
    EXPECT_EQ(t->Loops(), 1);
}

TEST_F(TweenTest, ObjectHelpersMoveScaleAndTurnTheTransform) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    GameObject* child = GameObject::Create("Child", parent);
    // Move works in world space. The parent stands at x = 10, so the child goes from 10 to 110;
    // half way it is at 60 in the world and at 50 relative to the parent. The three tweens act on
    // different parts of the transform and run side by side.
    Tweens::Move(*child, {110, 50, 0}, 1.0f)->SetEase(Ease::Linear);
    Tweens::Scale(*child, {3, 3, 1}, 1.0f)->SetEase(Ease::Linear);
    Tweens::LocalRotate(*child, {0, 0, 90}, 1.0f)->SetEase(Ease::Linear);
    FrameLoop::StepSeconds(0.5);
    EXPECT_NEAR(child->transform().position().x, 60, 1e-3);
    EXPECT_NEAR(child->transform().localPosition().x, 50, 1e-3);
    EXPECT_NEAR(child->transform().localScale().x, 2, 1e-4);
    EXPECT_NEAR(child->transform().localEulerAngles().z, 45, 1e-3);
    FrameLoop::StepSeconds(0.5);
    EXPECT_EQ(child->transform().position(), (Vector3{110, 50, 0}));
}

TEST_F(TweenTest, ADelayTimerCallsBackOnceAndDiesWithItsTarget) {
    GameObject* owner = GameObject::Create("Owner");
    int fired = 0, orphanFired = 0;
    // A timer is a tween too, so it can be tied to a target and is dropped when that object is
    // destroyed.
    Tweens::Delay(0.5f, [&] { ++fired; })->SetTarget(owner);
    GameObject* gone = GameObject::Create("Gone");
    Tweens::Delay(0.5f, [&] { ++orphanFired; })->SetTarget(gone);
    Destroy(gone);
    // 0.4 s and then 0.6 s bracket the moment the timers are due, at 0.5 s.
    FrameLoop::StepSeconds(0.4);
    EXPECT_EQ(fired, 0);
    FrameLoop::StepSeconds(0.2);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(orphanFired, 0);
}

TEST_F(TweenTest, AWorldResetDropsEveryTweenWithoutCallbacks) {
    Dial dial{0};
    int completions = 0;
    auto t = dial.To(100, 1.0f);
    t->OnComplete([&] { ++completions; });
    FrameLoop::StepSeconds(0.5);
    FrameLoop::ResetWorld();
    // Two more seconds would carry the tween well past its end if the reset had left it running.
    FrameLoop::StepSeconds(2);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    Dial a{0}, b{0};
    std::shared_ptr<ValueTween<float>> second;
    auto first = a.To(1, 0.5f);
    // the first tween's end starts the next one and kills itself again (harmless)
    first->OnComplete([&] {
        second = b.To(1, 0.5f);
        first->Kill();
    });
    // The first tween completes in the last frame of this step, so the second has had no frame of
    // its own when its set count is read.
    FrameLoop::StepSeconds(0.5);
    ASSERT_TRUE(second);
    EXPECT_EQ(b.sets, 0) << "made during the frame: moves from the next frame on";
    FrameLoop::StepSeconds(0.6);
    EXPECT_EQ(b.value, 1);
}

namespace {

// Runs three tweens at once and waits for the last, as a scene transition does.
class Transition : public Behaviour {
    WENDLE_COMPONENT(Transition)
public:
    // The dials are members, so they live as long as the component and outlast the suspended
    // coroutine.
    Dial a, b, c;
    bool finished = false;
    double finishedAt = -1;
    Routine Cover() {
        a.To(1, 0.25f);
        b.To(1, 0.25f);
        // The three tweens share one length, so waiting for the last one made covers the others.
        // The pointer lives in the coroutine's frame, which stays alive while it is suspended, so
        // the condition may capture it by reference.
        auto last = c.To(1, 0.25f);
        // The condition asks for inactive rather than complete, so a killed tween would also let
        // the routine go on.
        co_await Until([&last] { return !last->IsActive(); });
        finished = true;
        finishedAt = Time::time();
    }
};

} // namespace

TEST_F(TweenTest, ARoutineWaitsForItsTweensToComplete) {
    auto* t = GameObject::Create("Fade")->AddComponent<Transition>();
    t->StartCoroutine(t->Cover());
    FrameLoop::StepSeconds(0.2);
    EXPECT_FALSE(t->finished);
    // This brings the time to 0.3 s, past the resume at 0.25 + 1/60, about 0.267 s.
    FrameLoop::StepSeconds(0.1);
    ASSERT_TRUE(t->finished);
    EXPECT_EQ(t->a.value, 1);
    EXPECT_EQ(t->c.value, 1);
    // the tweens complete in the Tweens phase, the routine resumes the next frame
    EXPECT_NEAR(t->finishedAt, 0.25 + 1.0 / 60, 1e-6);
}

TEST_F(TweenTest, ACallbackThatStopsEveryTweenMidFrameIsSafe) {
    // the first tween's completion stops everything, its own tween included,
    // while the manager is still walking the list
    Dial a{0}, b{0}, c{0};
    int completions = 0;
    a.To(1, 0.1f)->OnComplete([&] {
        ++completions;
        TweenManager::KillAll();
    });
    auto tb = b.To(1, 1.0f);
    auto tc = c.To(1, 1.0f);
    // The first tween ends at 0.1 s. The other two would run to 1 s, so finding them inactive at
    // 0.2 s is the work of the callback.
    FrameLoop::StepSeconds(0.2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tb->IsActive());
    EXPECT_FALSE(tc->IsActive());
    // The value is read here instead of being compared with a fixed number, so the test doesn't
    // depend on whether b still moved in the frame of the kill.
    const float frozen = b.value;
    FrameLoop::StepSeconds(0.5);
    EXPECT_EQ(b.value, frozen);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}
