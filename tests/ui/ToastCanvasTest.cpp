#include "PopUpFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/ToastCanvas.h"
#include "ui/UiFactory.h"

using namespace engine;

namespace {
class ToastTest : public PopUpTest {
protected:
    ToastCanvas* Toast() { return static_cast<ToastCanvas*>(PopUp(PopUpType::toast)); }
    float Scale() { return Toast()->bgTr->transform().localScale().x; }
};
} // namespace

// One toast: pops in over 0.2 s, stays, and is gone 2.1 s after it was
// asked for (2 s shown, 0.1 s shrinking).
TEST_F(ToastTest, AToastShowsForTwoSecondsThenShrinksAway) {
    mgr->ShowUpPopup(PopUpType::toast, "Saved to your photos.");
    EXPECT_TRUE(Toast()->IsShown());
    EXPECT_EQ(Toast()->toast_text->text(), "Saved to your photos.");
    EXPECT_EQ(Scale(), 0);
    FrameLoop::StepSeconds(0.25);
    EXPECT_FLOAT_EQ(Scale(), 1);
    FrameLoop::StepSeconds(1.8); // 2.05 s
    EXPECT_TRUE(Toast()->IsShown());
    EXPECT_LT(Scale(), 1);
    FrameLoop::StepSeconds(0.1); // 2.15 s
    EXPECT_FALSE(Toast()->IsShown());
}

// A second toast replaces the first at once and gets its own full time,
// also when the first is already shrinking; messages never overlap.
TEST_F(ToastTest, ANewToastReplacesTheOldOneAndRestartsItsTime) {
    struct Case {
        const char* what;
        double secondAfter; // seconds after the first toast
    };
    for (const Case& c : {Case{"while shown", 1.0}, Case{"while shrinking", 2.05}}) {
        SCOPED_TRACE(c.what);
        mgr->ShowUpPopup(PopUpType::toast, "first");
        FrameLoop::StepSeconds(c.secondAfter);
        mgr->ShowUpPopup(PopUpType::toast, "second");
        EXPECT_EQ(Toast()->toast_text->text(), "second");
        EXPECT_EQ(Scale(), 0); // pops in again from zero
        FrameLoop::StepSeconds(2.05);
        EXPECT_TRUE(Toast()->IsShown());
        EXPECT_EQ(Toast()->toast_text->text(), "second");
        FrameLoop::StepSeconds(0.1);
        EXPECT_FALSE(Toast()->IsShown());
    }
}

// The bubble fits its text, and a toast lets taps and the back key through
// to the screen under it.
TEST_F(ToastTest, AToastFitsItsTextAndBlocksNothing) {
    engine::Canvas* screen = UiFactory::MakeCanvas("Screen", 0);
    Button* under = UiFactory::MakeButton(&screen->gameObject(), "Under", "", {0, 0}, {1242, 2208});
    int taps = 0, backs = 0;
    under->onClick.AddListener([&] { taps++; });
    int id = EventSystem::AddBackListener([&] { return ++backs > 0; });
    mgr->ShowUpPopup(PopUpType::toast, "OK");
    FrameLoop::StepSeconds(0.3);
    float shortWidth = Toast()->bgTr->size().x;
    Rect bubble = Toast()->bgTr->ScreenRect();
    TapAt({bubble.x + bubble.width / 2, bubble.y + bubble.height / 2});
    PressBack();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(backs, 1);

    mgr->ShowUpPopup(PopUpType::toast, "Please check your internet connection.");
    FrameLoop::StepSeconds(0.3);
    EXPECT_GT(Toast()->bgTr->size().x, shortWidth + 300);
    EventSystem::RemoveBackListener(id);
}
