/*
 * Checks that injected input waits in a queue until a frame runs, then shows as that frame's
 * pointer, key and text state. Each frame test injects events, steps the loop and reads the static
 * Input state, so SetUp and TearDown both reset it to keep one test's leftovers out of the next.
 */
#include "engine/input/Input.h"
#include "engine/core/FrameLoop.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class InputTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Install();
        Input::Reset();
        Input::SetScreenSize(621, 1104);
    }
    void TearDown() override {
        Input::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(InputTest, QueuedEventsArriveAtTheNextInputPhase) {
    // a press injected between frames is not seen until the next frame runs
    Input::InjectPointerDown({100, 200});
    EXPECT_FALSE(Input::GetPointer());
    FrameLoop::Step(1.0 / 60);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::pointerPosition(), Vector2(100, 200));
    // the next frame it is held but no longer "down"
    FrameLoop::Step(1.0 / 60);
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
}

// The release waits a frame; handled together with the press, a tap could be missed by code that
// polls once per frame.
TEST_F(InputTest, ATapQueuedAtOnceIsSeenAsDownThenUpOnTwoFrames) {
    Input::InjectPointerDown({10, 10});
    Input::InjectPointerUp({12, 10});
    FrameLoop::Step(1.0 / 60);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetPointerUp());
    FrameLoop::Step(1.0 / 60);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_EQ(Input::pointerPosition(), Vector2(12, 10));
}

TEST_F(InputTest, TextKeysAndBackLastOneFrame) {
    Input::InjectText("안녕");
    Input::InjectText("です");
    EXPECT_TRUE(Input::InjectKey("Backspace"));
    EXPECT_TRUE(Input::InjectKey("Escape"));
    FrameLoop::Step(1.0 / 60);
    // Unlike a press and its release, texts queued together join up in one frame, in the order
    // they were injected.
    EXPECT_EQ(Input::inputString(), "안녕です");
    EXPECT_TRUE(Input::GetKeyDown(SDLK_BACKSPACE));
    EXPECT_TRUE(Input::GetBackDown());
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_FALSE(Input::GetBackDown());
}

TEST_F(InputTest, AnUnknownKeyNameIsRefusedAndLogged) {
    EXPECT_FALSE(Input::InjectKey("NoSuchKey"));
    EXPECT_TRUE(LoggedError("NoSuchKey"));
}

TEST_F(InputTest, CompositionIsKeptUntilCommitted) {
    Input::InjectComposition("ㅎ", 1);
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(Input::compositionString(), "ㅎ");
    FrameLoop::Step(1.0 / 60);
    // No event came in this frame: the composition stays as state, while inputString lasts one
    // frame.
    EXPECT_EQ(Input::compositionString(), "ㅎ");
    Input::InjectText("한");
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(Input::compositionString(), "");
    EXPECT_EQ(Input::inputString(), "한");
}

TEST_F(InputTest, ReferenceSpaceScalesThePicture) {
    // The picture is half the reference width, 621 of 1242, so points double one way and halve the
    // other.
    EXPECT_EQ(Input::ScreenToReference({621, 1104}), Vector2(1242, 2208));
    EXPECT_EQ(Input::ReferenceToScreen({621, 1104}), Vector2(310.5f, 552));
}

} // namespace
