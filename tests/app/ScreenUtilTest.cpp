#include "app/CanvasHelper.h"
#include "app/TouchMgr.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/AnimationPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/GameTest.h"
#include "ui/UiFactory.h"

using namespace engine;

class ScreenUtilTest : public testing_support::HeadlessUiTest {};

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
    safe->SetAnchors({0.2f, 0.2f}, {0.3f, 0.3f});
    auto* helper = canvas->gameObject().AddComponent<CanvasHelper>();
    EXPECT_EQ(safe->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(safe->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(CanvasHelper::helpers().size(), 1u);

    Canvas* plain = UiFactory::MakeCanvas("Plain", 0);
    RectTransform* other = UiFactory::MakeRect(&plain->gameObject(), "Other", {0, 0}, {10, 10});
    other->SetAnchors({0.2f, 0.2f}, {0.3f, 0.3f});
    plain->gameObject().AddComponent<CanvasHelper>();
    EXPECT_EQ(other->anchorMin(), Vector2(0.2f, 0.2f));
    EXPECT_EQ(CanvasHelper::helpers().size(), 2u);

    Destroy(&canvas->gameObject());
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
    clip.Track("", AnimationProperty::Scale, {{0, 0.5f}, {0.3f, 1}});
    player->AddClip(std::move(clip));
    player->BindTrigger("active", "active");
    auto* touch = canvas->gameObject().AddComponent<TouchMgr>();
    touch->touchTr = &effect->gameObject();
    FrameLoop::Step(1.0 / 60);

    for (Vector2 at : {Vector2(100, 200), Vector2(500, 900)}) {
        Input::InjectPointerDown(at);
        FrameLoop::Step(1.0 / 60);
        Vector2 shown = canvas->WorldToScreen(effect->transform().position().xy());
        EXPECT_NEAR(shown.x, at.x, 0.5f);
        EXPECT_NEAR(shown.y, at.y, 0.5f);
        EXPECT_EQ(player->currentClip(), "active");
        EXPECT_TRUE(player->isPlaying());
        Input::InjectPointerUp(at);
        FrameLoop::StepFrames(30);
    }
}
