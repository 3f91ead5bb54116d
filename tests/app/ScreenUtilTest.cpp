/*
 * Checks how a screen's safe area becomes the anchors of a canvas child, and how a press moves and
 * plays the touch effect. The anchor arithmetic is tested on plain rectangles first, then through
 * a helper component on real canvases, including a letterboxed one. The screen size and the safe
 * area override are shared static state, so the test that changes them also puts them back.
 */
#include "app/CameraResolution.h"
#include "app/CanvasHelper.h"
#include "app/TouchMgr.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/AnimationPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/GameTest.h"
#include "ui/UiFactory.h"

using namespace engine;

// The arithmetic tests use another suite name because googletest does not allow TEST and TEST_F in
// one suite.
class ScreenUtilTest : public testing_support::HeadlessUiTest {};

// Each anchor is a safe edge divided by the canvas size, counted from the bottom: the 34 px bar
// gives min.y = 34 / 2340, about 0.015, and the 88 px notch gives max.y = 2252 / 2340, about
// 0.962. A canvas of zero size gets the full 0 to 1 range instead of a division by zero.
TEST(CanvasHelperAnchorsTest, TheSafeAreaBecomesAnchorsOverTheCanvasPixels) {
    struct Case {
        Rect safe;
        Vector2 canvas;
        Vector2 min, max;
    };
    const Case cases[] = {
        {{0, 0, 621, 1104}, {621, 1104}, {0, 0}, {1, 1}},
        // a notch of 88 px at the top and a 34 px bar at the bottom
        {{0, 34, 1080, 2340 - 34 - 88},
         {1080, 2340},
         {0, 34.0f / 2340},
         {1, (2340 - 88.0f) / 2340}},
        {{0, 0, 100, 100}, {0, 0}, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        Vector2 min, max;
        CanvasHelper::AnchorsFor(c.safe, c.canvas, min, max);
        EXPECT_NEAR(min.x, c.min.x, 1e-5);
        EXPECT_NEAR(min.y, c.min.y, 1e-5);
        EXPECT_NEAR(max.x, c.max.x, 1e-5);
        EXPECT_NEAR(max.y, c.max.y, 1e-5);
    }
}

TEST_F(ScreenUtilTest, TheSafeAreaChildFillsTheDesktopPictureAndOthersAreLeftAlone) {
    Canvas* canvas = UiFactory::MakeCanvas("Canvas", 0);
    RectTransform* safe = UiFactory::MakeRect(&canvas->gameObject(), "SafeArea", {0, 0}, {10, 10});
    // Anchors that are neither the expected result nor a full stretch, so the check below can only
    // pass if the helper rewrote them.
    safe->SetAnchors({0.2f, 0.2f}, {0.3f, 0.3f});
    // The anchors and the helper list are checked with no frame in between, so both must be
    // updated while the component is being added.
    auto* helper = canvas->gameObject().AddComponent<CanvasHelper>();
    EXPECT_EQ(safe->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(safe->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(CanvasHelper::helpers().size(), 1u);

    Canvas* plain = UiFactory::MakeCanvas("Plain", 0);
    // Only the child's name differs in kind from the first canvas: "Other" keeps its anchors, yet
    // its helper still joins the list.
    RectTransform* other = UiFactory::MakeRect(&plain->gameObject(), "Other", {0, 0}, {10, 10});
    other->SetAnchors({0.2f, 0.2f}, {0.3f, 0.3f});
    plain->gameObject().AddComponent<CanvasHelper>();
    EXPECT_EQ(other->anchorMin(), Vector2(0.2f, 0.2f));
    EXPECT_EQ(CanvasHelper::helpers().size(), 2u);

    Destroy(&canvas->gameObject());
    // Destruction is completed by the frame, and only then has the helper left the list.
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(CanvasHelper::helpers().size(), 1u);
    (void)helper;
}

TEST_F(ScreenUtilTest, EveryPressMovesTheTouchEffectAndPlaysItsAnimation) {
    Canvas* canvas = UiFactory::MakeCanvas("TouchCanvas", 10);
    RectTransform* effect =
        UiFactory::MakeRect(&canvas->gameObject(), "TouchEffect", {0, 0}, {50, 50});
    auto* player = effect->gameObject().AddComponent<AnimationPlayer>();
    AnimationClip clip("active");
    // The scale grows from half to full size in 0.3 s.
    clip.Track("", AnimationProperty::Scale, {{0, 0.5f}, {0.3f, 1}});
    player->AddClip(std::move(clip));
    player->BindTrigger("active", "active");
    auto* touch = canvas->gameObject().AddComponent<TouchMgr>();
    touch->touchTr = &effect->gameObject();
    FrameLoop::Step(1.0 / 60);

    // Two distant points, so an effect that stayed where the first press put it would fail on the
    // second.
    for (Vector2 at : {Vector2(100, 200), Vector2(500, 900)}) {
        Input::InjectPointerDown(at);
        FrameLoop::Step(1.0 / 60);
        // The effect's position is in world space and the press in screen pixels, so it is
        // converted before they are compared.
        Vector2 shown = canvas->WorldToScreen(effect->transform().position().xy());
        EXPECT_NEAR(shown.x, at.x, 0.5f);
        EXPECT_NEAR(shown.y, at.y, 0.5f);
        EXPECT_EQ(player->currentClip(), "active");
        EXPECT_TRUE(player->isPlaying());
        // The pointer is lifted and frames pass, so the second position arrives as a new press and
        // not as a drag.
        Input::InjectPointerUp(at);
        FrameLoop::StepFrames(30);
    }
}

// The safe area (origin bottom-left) over a letterboxed canvas: a notch in
// a bar leaves the picture whole; one reaching into the picture narrows it.
TEST(CanvasHelperAnchorsTest, TheSafeAreaIsTakenWhereItOverlapsTheLetterboxedCanvas) {
    // The two rectangles count y from opposite ends, which is why the screen height is needed. In
    // the first case the canvas bottom lies 2340 - (210 + 1920) = 210 px above the screen's
    // bottom, so it spans 210 to 2130, inside the safe 34 to 2252, and the anchors stay full.
    struct Case {
        const char* what;
        Rect safe;   // screen pixels, bottom-left origin
        Rect canvas; // picture pixels, top-left origin
        float screenHeight;
        Vector2 min, max;
    };
    const Case cases[] = {
        {"a 1080x2340 phone: its 88 px notch and 34 px bar lie in the 210 px bars",
         {0, 34, 1080, 2340 - 34 - 88},
         {0, 210, 1080, 1920},
         2340,
         {0, 0},
         {1, 1}},
        {"a 9:16 phone: the notch reaches into the picture",
         {0, 0, 1080, 1920 - 88},
         {0, 0, 1080, 1920},
         1920,
         {0, 0},
         {1, (1920 - 88.0f) / 1920}},
        {"a landscape window: rounded corners beside the picture",
         {40, 0, 2400 - 80, 1080},
         {896.25f, 0, 607.5f, 1080},
         1080,
         {0, 0},
         {1, 1}},
        {"a safe area cutting into the picture's left side",
         {1000, 0, 1400, 1080},
         {896.25f, 0, 607.5f, 1080},
         1080,
         {(1000 - 896.25f) / 607.5f, 0},
         {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The result is relative to the canvas, so AnchorsFor needs only its size. In the last
        // case the safe area starts 1000 - 896.25 = 103.75 px into the picture, and min.x is
        // 103.75 / 607.5, about 0.171.
        Rect onCanvas = CanvasHelper::SafeAreaOnCanvas(c.safe, c.canvas, c.screenHeight);
        Vector2 min, max;
        CanvasHelper::AnchorsFor(onCanvas, {c.canvas.width, c.canvas.height}, min, max);
        EXPECT_NEAR(min.x, c.min.x, 1e-4);
        EXPECT_NEAR(min.y, c.min.y, 1e-4);
        EXPECT_NEAR(max.x, c.max.x, 1e-4);
        EXPECT_NEAR(max.y, c.max.y, 1e-4);
    }
}

// A letterboxed screen with a notch: the "SafeArea" child of a canvas keeps
// to the picture, whatever the screen around it.
TEST_F(ScreenUtilTest, TheSafeAreaChildStaysInsideTheLetterboxedPicture) {
    ASSERT_TRUE(RenderDevice::EnsureHeadless(1080, 2340));
    Input::SetScreenSize(1080, 2340);
    GameObject* cam = GameObject::Create("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    // The viewport is set before the canvas and its helper exist, because the anchors are worked
    // out against the letterboxed picture when the helper is added.
    camera->SetRect(CameraResolution::Compute(1080, 2340).viewport);
    CanvasHelper::SetScreenSafeArea(Rect{0, 34, 1080, 2340 - 34 - 300});
    Canvas* canvas = UiFactory::MakeCanvas("Canvas", 0);
    RectTransform* safe = UiFactory::MakeRect(&canvas->gameObject(), "SafeArea", {0, 0}, {10, 10});
    canvas->gameObject().AddComponent<CanvasHelper>();
    // The override is static and would reach later tests. No frame runs after it is cleared, so
    // the anchors checked below are those set while it was in force.
    CanvasHelper::SetScreenSafeArea(std::nullopt);
    // the picture is 1920 px tall from y 210; the top 300 px are unsafe, 90 of them in the picture
    EXPECT_NEAR(safe->anchorMin().y, 0, 1e-4);
    EXPECT_NEAR(safe->anchorMax().y, (1920 - 90.0f) / 1920, 1e-3);
    EXPECT_NEAR(safe->anchorMax().x, 1, 1e-4);
    // Back to the size used before, for the tests that follow.
    ASSERT_TRUE(RenderDevice::EnsureHeadless(621, 1104));
    Input::SetScreenSize(621, 1104);
}
