/*
 * Checks the easing curves in two ways, through running tweens and by calling the curve function
 * directly. The first test compares tween values with a table of expected fractions, the second
 * tests relations between the curves of a family, and the third turns names into curves and back.
 * The fixture clears running tweens first, because stepping the frame loop would move those as
 * well.
 */
#include "engine/core/FrameLoop.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

#include <cmath>

using namespace engine;

class EaseTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TweenManager::KillAll();
    }
};

// Every curve at a quarter, half and three quarters of its time, driven
// through a real 0 → 100 tween of one second stepped at 60 frames a second.
TEST_F(EaseTest, EachCurveIsAtItsValueAtChosenTimes) {
    struct Case {
        Ease ease;
        // Fractions of the whole distance, not tween values; the checks multiply them by 100.
        // InCubic at a quarter is 0.25 cubed = 0.015625, which the tween shows as 1.5625.
        float at25, at50, at75;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f, 0.75f},
        {Ease::InSine, 0.0761205f, 0.2928932f, 0.6173166f},
        {Ease::OutSine, 0.3826834f, 0.7071068f, 0.9238795f},
        {Ease::InOutSine, 0.1464466f, 0.5f, 0.8535534f},
        {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
        {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
        {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
        {Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
        {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
        {Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
        {Ease::InQuart, 0.00390625f, 0.0625f, 0.31640625f},
        {Ease::OutQuart, 0.68359375f, 0.9375f, 0.99609375f},
        {Ease::InOutQuart, 0.03125f, 0.5f, 0.96875f},
        {Ease::InQuint, 0.0009765625f, 0.03125f, 0.2373046875f},
        {Ease::OutQuint, 0.7626953125f, 0.96875f, 0.9990234375f},
        {Ease::InExpo, 0.0055243f, 0.03125f, 0.1767767f},
        {Ease::OutExpo, 0.8232233f, 0.96875f, 0.9944757f},
        {Ease::InCirc, 0.0317542f, 0.1339746f, 0.3385622f},
        {Ease::OutCirc, 0.6614378f, 0.8660254f, 0.9682458f},
        // back dips below the start before it leaves, and overshoots the end
        {Ease::InBack, -0.0641365f, -0.0876975f, 0.1825903f},
        {Ease::OutBack, 0.8174097f, 1.0876975f, 1.0641365f},
        {Ease::InElastic, -0.0055243f, -0.015625f, 0.0883883f},
        {Ease::OutElastic, 0.9116117f, 1.015625f, 1.0055243f},
        {Ease::InBounce, 0.02734375f, 0.234375f, 0.52734375f},
        {Ease::OutBounce, 0.47265625f, 0.765625f, 0.97265625f},
        {Ease::InOutBounce, 0.1171875f, 0.5f, 0.8828125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EaseName(c.ease));
        // A start value outside the tween's range makes the check for 0 fail unless the setter has
        // really been called.
        float value = -1;
        // The setter writes to a local of this loop pass. The four steps of 0.25 s below carry the
        // tween to its end before that local goes away.
        Tweens::Float(0, 100, 1.0f, [&](float v) { value = v; })->SetEase(c.ease);
        EXPECT_FLOAT_EQ(value, 0) << "From shows the start at once";
        FrameLoop::StepSeconds(0.25);
        // 2e-3 on a distance of 100 allows an error of 2e-5 in the curve itself.
        EXPECT_NEAR(value, 100 * c.at25, 2e-3);
        FrameLoop::StepSeconds(0.25);
        EXPECT_NEAR(value, 100 * c.at50, 2e-3);
        FrameLoop::StepSeconds(0.25);
        EXPECT_NEAR(value, 100 * c.at75, 2e-3);
        FrameLoop::StepSeconds(0.25);
        EXPECT_FLOAT_EQ(value, 100) << "every curve lands exactly on its end";
    }
}

// The out curve of each family is the in curve turned around, and the
// in-out curve passes the middle at half time.
TEST_F(EaseTest, OutIsInMirroredAndInOutIsSymmetric) {
    // The column order matters: the checks below read f[0] as in, f[1] as out and f[2] as in-out.
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (auto& f : families) {
        SCOPED_TRACE(EaseName(f[0]));
        // The times fall on both sides of 0.5, so both halves of each in-out curve are evaluated.
        // For InQuad at 0.3, the mirrored value is 1 - 0.7 * 0.7 = 0.51, which OutQuad must give.
        for (float t : {0.1f, 0.3f, 0.45f, 0.8f, 0.95f}) {
            EXPECT_NEAR(EaseValue(f[1], t), 1 - EaseValue(f[0], 1 - t), 1e-4) << t;
            EXPECT_NEAR(EaseValue(f[2], t), 1 - EaseValue(f[2], 1 - t), 1e-4) << t;
        }
        EXPECT_NEAR(EaseValue(f[2], 0.5f), 0.5f, 1e-4);
        for (const Ease e : f) {
            // The ends are compared exactly, without a tolerance, because a tween has to land on
            // its end value and not just near it.
            EXPECT_EQ(EaseValue(e, 0), 0);
            EXPECT_EQ(EaseValue(e, 1), 1);
            EXPECT_EQ(EaseValue(e, -3), 0) << "times outside 0..1 are clamped";
            EXPECT_EQ(EaseValue(e, 7), 1);
        }
    }
}

TEST_F(EaseTest, CurvesAreFoundByName) {
    EXPECT_EQ(EaseFromName("OutQuart"), Ease::OutQuart);
    // Lower case finds the curve too, so the lookup doesn't depend on how the name is capitalised.
    EXPECT_EQ(EaseFromName("inoutback"), Ease::InOutBack);
    EXPECT_EQ(EaseFromName("Linear"), Ease::Linear);
    // An unknown or empty name gives an empty optional rather than a default curve.
    EXPECT_FALSE(EaseFromName("OutWobble").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
    // This walk relies on the enum running without gaps from 0 to InOutBounce. A curve added after
    // InOutBounce isn't reached until the bound changes.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(EaseFromName(EaseName(e)), e) << "names go both ways";
    }
}
