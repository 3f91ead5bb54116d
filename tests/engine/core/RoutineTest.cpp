/*
 * Checks when coroutine routines resume within the frame loop and what ends them. The small
 * routines at the top write to a log or count ticks through pointers that the tests pass in. A
 * test starts one on the fixture's Owner behaviour, steps frames of a sixtieth of a second, and
 * compares the log or count with the frame arithmetic. The routine runs on behalf of its owner, so
 * several tests change the owner or its object and check whether the routine goes on.
 */
#include "engine/core/Routine.h"
#include "Probe.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::ElementsAre;

namespace {

class Owner : public Behaviour {
    WENDLE_COMPONENT(Owner)
};

Routine Steps(std::vector<std::string>* log) {
    log->push_back("begin");
    co_await NextFrame();
    log->push_back("frame " + std::to_string(Time::frameCount()));
    co_await Seconds(0.5f);
    log->push_back("after half a second at frame " + std::to_string(Time::frameCount()));
    co_await EndOfFrame();
    log->push_back("end of frame " + std::to_string(Time::frameCount()));
}

Routine WaitForFlag(bool* flag, std::vector<std::string>* log) {
    co_await Until([flag] { return *flag; });
    log->push_back("flag seen at frame " + std::to_string(Time::frameCount()));
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child begins");
    co_await NextFrame();
    co_await NextFrame();
    log->push_back("child ends");
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent begins");
    // Awaiting starts the child at once, so "child begins" is logged before StartCoroutine returns
    // to the test.
    co_await Child(log);
    log->push_back("parent resumes");
}

Routine Forever(int* ticks) {
    for (;;) {
        // Counts before waiting: starting gives 1 and a resumed frame adds one, so two frames
        // after the start the count is 3.
        ++*ticks;
        co_await NextFrame();
    }
}

} // namespace

// The members are public because the lambdas in the case table of one test reach them through a
// RoutineTest reference.
class RoutineTest : public testing_support::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        object = GameObject::Create("Owner");
        owner = object->AddComponent<Owner>();
    }
    GameObject* object = nullptr;
    Owner* owner = nullptr;
    std::vector<std::string> log;
};

TEST_F(RoutineTest, WaitsResumeAtTheirPointsOfTheFrame) {
    // at 60 frames a second, half a second is 30 frames after frame 1
    auto h = owner->StartCoroutine(Steps(&log));
    EXPECT_THAT(log, ElementsAre("begin")) << "a routine runs at once to its first wait";
    FrameLoop::StepFrames(40);
    EXPECT_THAT(
        log, ElementsAre("begin", "frame 1", "after half a second at frame 31", "end of frame 31"));
    // The handle still answers after the routine has ended and left the scheduler.
    EXPECT_TRUE(h->IsDone());
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0);
}

TEST_F(RoutineTest, UntilChecksItsConditionEachFrame) {
    bool flag = false;
    owner->StartCoroutine(WaitForFlag(&flag, &log));
    FrameLoop::StepFrames(5);
    EXPECT_TRUE(log.empty());
    // Set between frames 5 and 6, so frame 6 is the first whose check can see it.
    flag = true;
    FrameLoop::Step(1.0 / 60);
    EXPECT_THAT(log, ElementsAre("flag seen at frame 6"));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    owner->StartCoroutine(Parent(&log));
    EXPECT_THAT(log, ElementsAre("parent begins", "child begins"));
    // The child starts before frame 1, resumes in it and ends in frame 2; the other two frames are
    // slack.
    FrameLoop::StepFrames(4);
    EXPECT_THAT(log, ElementsAre("parent begins", "child begins", "child ends", "parent resumes"));
}

TEST_F(RoutineTest, StopAndOwnersEndRoutines) {
    struct Case {
        const char* what;
        std::function<void(RoutineTest&, const RoutineHandle&)> end;
    };
    const Case cases[] = {
        {"stopped by handle",
         [](RoutineTest& t, const RoutineHandle& h) { t.owner->StopCoroutine(h); }},
        {"all of the owner's stopped",
         [](RoutineTest& t, const RoutineHandle&) { t.owner->StopAllCoroutines(); }},
        {"owner's object deactivated",
         [](RoutineTest& t, const RoutineHandle&) { t.object->SetActive(false); }},
        {"owner destroyed", [](RoutineTest& t, const RoutineHandle&) { Destroy(t.owner); }},
        {"owner's parent destroyed",
         [](RoutineTest& t, const RoutineHandle&) {
             // The object gets its parent only while the routine is running, and only that parent
             // is destroyed, so the end must reach the owner through the tree.
             GameObject* root = GameObject::Create("Root");
             t.object->SetParent(root);
             Destroy(root);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's objects, which leaves the fixture's pointers stale until the
        // next two lines set them again.
        FrameLoop::ResetWorld();
        object = GameObject::Create("Owner");
        owner = object->AddComponent<Owner>();
        int ticks = 0;
        RoutineHandle h = owner->StartCoroutine(Forever(&ticks));
        FrameLoop::StepFrames(2);
        EXPECT_EQ(ticks, 3);
        c.end(*this, h);
        // Destroy is only queued at this point, yet the limit of 3 below leaves no room for a tick
        // in the frame that carries it out.
        FrameLoop::StepFrames(3);
        EXPECT_LE(ticks, 3) << "the routine never runs again";
        EXPECT_TRUE(h->IsDone());
        EXPECT_EQ(RoutineScheduler::RunningCount(), 0);
    }
}

TEST_F(RoutineTest, DisablingOnlyTheBehaviourKeepsItsRoutinesRunning) {
    int ticks = 0;
    owner->StartCoroutine(Forever(&ticks));
    owner->SetEnabled(false);
    FrameLoop::StepFrames(3);
    // One tick at the start and one for each of the three frames. Deactivating the whole object
    // would have ended the routine instead.
    EXPECT_EQ(ticks, 4);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    object->SetActive(false);
    int ticks = 0;
    EXPECT_EQ(owner->StartCoroutine(Forever(&ticks)), nullptr);
    // Calling Forever only creates the routine; its body first runs when it is started, so a
    // refused start leaves no tick at all.
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(LoggedError("'Owner' is inactive"));
}

TEST_F(RoutineTest, SecondsFollowGameTimeAndRealtimeFollowsUnscaledTime) {
    Time::SetTimeScale(0.5f);
    bool game = false, real = false;
    // The flag is passed as a parameter because parameters are copied into the coroutine's frame,
    // while captures would stay in the lambda object.
    auto gameWait = [](bool* done) -> Routine {
        co_await Seconds(1.0f);
        *done = true;
    };
    auto realWait = [](bool* done) -> Routine {
        co_await SecondsRealtime(1.0f);
        *done = true;
    };
    owner->StartCoroutine(gameWait(&game));
    owner->StartCoroutine(realWait(&real));
    // 61 frames are about 1.02 real seconds but only 0.51 of game time. After 60 more, game time
    // is about 1.01 seconds and the other wait ends too. The odd frame is a margin for rounding.
    FrameLoop::StepFrames(61);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game) << "at half speed one second of game time takes two real seconds";
    FrameLoop::StepFrames(60);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, ConditionsOverFrameLocalsWithDestructorsAreSafe) {
    // the routine owns a shared object, waits on it by reference, then is
    // stopped in a later wait: the frame frees the object exactly once
    auto waiter = [](std::weak_ptr<int>* watch) -> Routine {
        auto shared = std::make_shared<int>(1);
        *watch = shared;
        // The condition already holds, so this wait ends early and the routine is in the
        // ten-second wait when the test stops it. The lambda's reference stays valid because
        // shared lives in the coroutine's frame.
        co_await Until([&shared] { return *shared == 1; });
        co_await Seconds(10.0f);
    };
    // A weak pointer watches the object without keeping it alive.
    std::weak_ptr<int> watch;
    RoutineHandle h = owner->StartCoroutine(waiter(&watch));
    FrameLoop::StepFrames(3);
    EXPECT_FALSE(watch.expired());
    owner->StopCoroutine(h);
    // No frame is stepped in between: StopCoroutine itself must destroy the routine's frame and
    // the locals in it.
    EXPECT_TRUE(watch.expired());
}
