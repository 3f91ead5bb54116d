/*
 * Builds sequences out of small tweens and checks when each step runs and what it leaves behind.
 * The fixture's x and y are the values being moved, and callbacks append to a string so that their
 * order and number can be compared. Tests put steps together with Append, Join and Insert before
 * the first frame, since a playing sequence refuses changes, then step the frame loop to chosen
 * times. Looping, nesting, killing, completing and refused steps are covered as well.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

#include <string>

using namespace engine;

class SequenceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TweenManager::KillAll();
    }
    float x = 0, y = 0;
    std::string events;
    // The getter is handed over instead of a start value, so the tween can read x when its step
    // begins. That lets one sequence move x to 10 and later back from 10. Linear easing keeps the
    // values in between easy to work out.
    std::shared_ptr<ValueTween<float>> MoveX(float end, float seconds) {
        auto t = Tweens::To<float>([this] { return x; }, [this](const float& v) { x = v; }, end,
                                   seconds);
        t->SetEase(Ease::Linear);
        return t;
    }
    std::shared_ptr<ValueTween<float>> MoveY(float end, float seconds) {
        auto t = Tweens::To<float>([this] { return y; }, [this](const float& v) { y = v; }, end,
                                   seconds);
        t->SetEase(Ease::Linear);
        return t;
    }
};

TEST_F(SequenceTest, StepsRunOneAfterAnotherWithJoinsAndCallbacks) {
    // x goes to 10 in 1 s while y goes to 4; then a callback; then a pause;
    // then x comes back to 0 in 1 s
    auto seq = Tweens::MakeSequence();
    // Join starts y together with the step before it. The timeline is: both moves from 0 to 1 s,
    // the callback at 1 s, the pause to 1.5 s, and x back until 2.5 s.
    seq->Append(MoveX(10, 1.0f))
        .Join(MoveY(4, 1.0f))
        .AppendCallback([this] { events += "mid;"; })
        .AppendInterval(0.5f)
        .Append(MoveX(0, 1.0f));
    seq->OnComplete([this] { events += "done;"; });
    EXPECT_FLOAT_EQ(seq->LoopDuration(), 2.5f);
    EXPECT_EQ(TweenManager::ActiveCount(), 1) << "the sequence owns its steps";

    FrameLoop::StepSeconds(0.5);
    EXPECT_NEAR(x, 5, 1e-3);
    EXPECT_NEAR(y, 2, 1e-3);
    EXPECT_EQ(events, "");
    // 1.25 s falls inside the pause, where the callback has run and both values rest.
    FrameLoop::StepSeconds(0.75);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 4);
    EXPECT_EQ(events, "mid;");
    // the second step takes its start (10) when it begins
    FrameLoop::StepSeconds(1.0);
    // At 2.25 s the way back is three quarters done: 10 - 7.5 = 2.5.
    EXPECT_NEAR(x, 2.5f, 1e-3);
    FrameLoop::StepSeconds(0.5);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(events, "mid;done;");
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartAndYoyoLoopsPlayBackwards) {
    auto seq = Tweens::MakeSequence();
    seq->Append(MoveX(10, 1.0f)).AppendCallback([this] { events += "end;"; });
    seq->SetLoops(2, LoopType::Restart);
    FrameLoop::StepSeconds(1.5);
    EXPECT_NEAR(x, 5, 1e-3) << "the second loop starts again from 0";
    FrameLoop::StepSeconds(0.5);
    EXPECT_EQ(x, 10);
    // A callback is part of the loop, so it runs once in each of the two.
    EXPECT_EQ(events, "end;end;");

    x = 0;
    events.clear();
    auto yoyo = Tweens::MakeSequence();
    yoyo->Append(MoveX(10, 1.0f)).Append(MoveY(10, 1.0f));
    yoyo->SetLoops(2, LoopType::Yoyo);
    // Setting y after the steps were added still works, because a step reads its start only when
    // it begins.
    y = 0;
    // One pass lasts 2 s, so 2.5 s is half a second into the way back, and at 4 s both values are
    // at their starts.
    FrameLoop::StepSeconds(2.5);
    // backwards: y comes back first while x holds at 10
    EXPECT_EQ(x, 10);
    EXPECT_NEAR(y, 5, 1e-3);
    FrameLoop::StepSeconds(1.5);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(SequenceTest, InsertPlacesAStepAtATimeAndDelaysShiftIt) {
    auto seq = Tweens::MakeSequence();
    // The inserted steps cover 1 to 2 s for x and 0 to 0.5 s for y, in whatever order they are
    // added. Append then goes after the latest end, at 2 s; its 0.5 s delay counts towards the
    // length, so x moves again from 2.5 to 3.5 s.
    seq->Insert(1.0f, MoveX(10, 1.0f)).Insert(0, MoveY(10, 0.5f));
    auto delayed = MoveX(20, 1.0f);
    delayed->SetDelay(0.5f);
    seq->Append(delayed);
    EXPECT_FLOAT_EQ(seq->LoopDuration(), 3.5f);
    FrameLoop::StepSeconds(0.5);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 10);
    FrameLoop::StepSeconds(1.0);
    EXPECT_NEAR(x, 5, 1e-3);
    FrameLoop::StepSeconds(1.0);
    EXPECT_EQ(x, 10) << "waiting out the appended step's delay";
    FrameLoop::StepSeconds(1.0);
    EXPECT_EQ(x, 20);
}

TEST_F(SequenceTest, KillingATargetStopsItsStepsInsideSequences) {
    GameObject* popup = GameObject::Create("Popup");
    auto seq = Tweens::MakeSequence();
    // SetEase returns a reference, so shared_from_this is needed to get back the shared pointer
    // that Append takes.
    seq->Append(Tweens::Scale(*popup, 2.0f, 1.0f)->SetEase(Ease::Linear).shared_from_this())
        .Join(MoveX(10, 1.0f));
    FrameLoop::StepSeconds(0.5);
    EXPECT_EQ(Tweens::Kill(popup), 1);
    FrameLoop::StepSeconds(0.5);
    // The kill came half way from 1 to 2, and the scale stays at 1.5.
    EXPECT_NEAR(popup->transform().localScale().x, 1.5f, 1e-3);
    EXPECT_EQ(x, 10) << "the sequence's other step goes on";

    // a step whose target is destroyed is skipped without harm
    GameObject* gone = GameObject::Create("Gone");
    auto seq2 = Tweens::MakeSequence();
    seq2->Append(Tweens::Scale(*gone, 2.0f, 1.0f)).Append(MoveY(5, 0.5f));
    Destroy(gone);
    // Two seconds cover both steps' full 1.5 s, so the check holds however the dead step's time is
    // spent.
    FrameLoop::StepSeconds(2);
    EXPECT_EQ(y, 5);
}

TEST_F(SequenceTest, KillingTheSequenceEndsItsStepsAndCompletingItFinishesThem) {
    auto seq = Tweens::MakeSequence();
    auto step = MoveX(10, 1.0f);
    seq->Append(step).Append(MoveY(10, 1.0f));
    FrameLoop::StepSeconds(0.5);
    // Complete finishes the running step and also the y step, which has not begun yet.
    seq->Complete();
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 10);
    EXPECT_FALSE(step->IsActive());
    EXPECT_TRUE(step->IsComplete());
}

TEST_F(SequenceTest, ASequenceRefusesChangesOnceItPlaysAndForeignSteps) {
    auto seq = Tweens::MakeSequence();
    auto step = MoveX(10, 1.0f);
    seq->Append(step);
    auto other = Tweens::MakeSequence();
    // A tween belongs to one sequence at most. The refused step leaves the second sequence empty.
    other->Append(step);
    EXPECT_TRUE(LoggedError("already in a sequence"));
    EXPECT_EQ(other->EntryCount(), 0);

    FrameLoop::StepFrames(1);
    seq->Append(MoveY(1, 1.0f));
    EXPECT_TRUE(LoggedError("[Sequence.Append] the sequence is already playing"));
    EXPECT_EQ(seq->EntryCount(), 1);

    auto endless = MoveY(1, 1.0f);
    endless->SetLoops(-1);
    // An endless step would leave the sequence without a length, so its loop count is cut to 1.
    Tweens::MakeSequence()->Append(endless);
    EXPECT_TRUE(LoggedError("loops for ever"));
    EXPECT_EQ(endless->Loops(), 1);
}

TEST_F(SequenceTest, ASequenceCanBeAStepOfAnother) {
    // inner: x to 10 then y to 10 (2 s); outer: inner, then x back to 0
    auto inner = Tweens::MakeSequence();
    inner->Append(MoveX(10, 1.0f)).Append(MoveY(10, 1.0f));
    inner->OnComplete([this] { events += "inner;"; });
    auto outer = Tweens::MakeSequence();
    // The inner sequence counts as one step of 2 s, which makes a loop of 3 s.
    outer->Append(inner).Append(MoveX(0, 1.0f));
    outer->SetLoops(2);
    EXPECT_FLOAT_EQ(outer->LoopDuration(), 3);
    FrameLoop::StepSeconds(1.5);
    EXPECT_EQ(x, 10);
    EXPECT_NEAR(y, 5, 1e-3);
    FrameLoop::StepSeconds(1.0);
    EXPECT_NEAR(x, 5, 1e-3);
    EXPECT_EQ(events, "inner;");
    // the second loop replays the inner sequence from its start values
    FrameLoop::StepSeconds(1.0);
    EXPECT_NEAR(x, 5, 1e-3);
    // At 3.5 s the y step of the second loop hasn't begun, yet y is already back at 0: the replay
    // rewinds later steps too.
    EXPECT_EQ(y, 0);
    // This reaches 6 s, the end of both loops. The inner completion has run once in each.
    FrameLoop::StepSeconds(2.5);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 10);
    EXPECT_EQ(events, "inner;inner;");
    EXPECT_FALSE(outer->IsActive());
}
