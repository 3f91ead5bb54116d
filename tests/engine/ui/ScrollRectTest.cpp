#include "engine/ui/ScrollRect.h"
#include "UiTestScene.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/RectMask.h"

using namespace engine;

namespace {

// A 600×1000 viewport in the middle of the canvas holding a 600×3000
// content hung from its top edge: the content can move up by 2000.
class ScrollRectTest : public UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        view = Panel("View", {0, 0}, {600, 1000}, Color::White());
        view->gameObject().AddComponent<RectMask>();
        scroll = view->gameObject().AddComponent<ScrollRect>();
        contentImage = Panel("Content", {0, 0}, {600, 3000}, {1, 0, 0, 1}, &view->gameObject());
        RectTransform& rt = contentImage->rectTransform();
        rt.SetAnchors({0.5f, 1}, {0.5f, 1});
        rt.SetPivot({0.5f, 1});
        rt.SetAnchoredPosition({0, 0});
        scroll->SetContent(&rt);
        FrameLoop::Step(1.0 / 60);
    }

    Vector2 position() const { return scroll->contentPosition(); }

    // Presses at a reference point, moves past the drag threshold, then
    // drags by `by` reference units over `frames` frames and lets go unless
    // told to hold. The threshold move itself does not count.
    void Drag(Vector2 from, Vector2 by, int frames, bool release = true) {
        Vector2 start = Screen(from);
        Input::InjectPointerDown(start);
        FrameLoop::Step(1.0 / 60);
        start = start + Vector2{0, -12};
        Input::InjectPointerMove(start);
        FrameLoop::Step(1.0 / 60);
        for (int i = 1; i <= frames; ++i) {
            Input::InjectPointerMove(start + Vector2{by.x / 2, -by.y / 2} * (float(i) / frames));
            FrameLoop::Step(1.0 / 60);
        }
        if (release) {
            Input::InjectPointerUp(start + Vector2{by.x / 2, -by.y / 2});
            FrameLoop::Step(1.0 / 60);
        }
    }

    Image* view = nullptr;
    Image* contentImage = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, ADragMovesTheContentAlongItsAxisOnly) {
    scroll->inertia = false;
    // the player drags up and a little sideways: the content follows up only
    Drag({0, 0}, {80, 400}, 8);
    EXPECT_NEAR(position().y, 400, 0.5f);
    EXPECT_EQ(position().x, 0);
    // and nothing moves on its own afterwards
    FrameLoop::StepFrames(30);
    EXPECT_NEAR(position().y, 400, 0.5f);
    EXPECT_FALSE(scroll->isMoving());
}

TEST_F(ScrollRectTest, TheEndsHoldOrStretchAndSpringBack) {
    struct Case {
        MovementType type;
        bool stretchesWhileHeld;
    };
    for (Case c : {Case{MovementType::Clamped, false}, Case{MovementType::Elastic, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        scroll->movementType = c.type;
        scroll->SetContentPosition({0, 0});
        // the player pulls the top of the content down by 300 and holds it
        Drag({0, 0}, {0, -300}, 6, false);
        if (c.stretchesWhileHeld) {
            // it follows with resistance: less than the pull, more than nothing
            EXPECT_LT(position().y, -30);
            EXPECT_GT(position().y, -300);
        } else {
            EXPECT_EQ(position().y, 0);
        }
        // letting go: it is back at its end within a second, and rests
        Input::InjectPointerUp(Input::pointerPosition());
        FrameLoop::StepSeconds(1);
        EXPECT_NEAR(position().y, 0, 0.01f);
        EXPECT_FALSE(scroll->isMoving());
    }
}

TEST_F(ScrollRectTest, TheWheelScrollsByItsSensitivityWithinTheEnds) {
    // with the pointer over the view, two steps towards the player move the
    // content up (later parts come in)
    Input::InjectPointerMove(Screen({0, 0}));
    Input::InjectScroll({0, -2});
    FrameLoop::Step(1.0 / 60);
    EXPECT_FLOAT_EQ(position().y, 200);
    // five steps away would pass the top: it stops there
    Input::InjectScroll({0, 5});
    FrameLoop::Step(1.0 / 60);
    EXPECT_FLOAT_EQ(position().y, 0);
    // and the normalised position says which end is in view
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_FLOAT_EQ(position().y, 2000);
}

TEST_F(ScrollRectTest, AFlickCoastsThenComesToRestWithinTheEnds) {
    // a quick flick of 300 over three frames
    Drag({0, -200}, {0, 300}, 3);
    float released = position().y;
    FrameLoop::StepFrames(10);
    // it keeps going after the finger left
    EXPECT_GT(position().y, released + 100);
    FrameLoop::StepSeconds(6);
    EXPECT_FALSE(scroll->isMoving());
    EXPECT_LE(position().y, 2000.01f);
    // a drag that catches it stops it at once
    scroll->SetContentPosition({0, 500});
    scroll->SetVelocity({0, 3000});
    Input::InjectPointerDown(Screen({0, 0}));
    FrameLoop::Step(1.0 / 60);
    Input::InjectPointerMove(Screen({0, 0}) + Vector2{0, 12});
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(scroll->velocity(), (Vector2{}));
}

TEST_F(ScrollRectTest, TheViewportClipsDrawingAndHits) {
    // the red content reaches 2000 below the viewport's bottom edge
    FrameLoop::Step(1.0 / 60);
    auto pixels = ReadScreenPixels();
    ASSERT_TRUE(pixels);
    // inside the viewport it shows; just below the viewport it does not
    EXPECT_TRUE(NearColor(pixels->At(310, 700), {255, 0, 0, 255}));
    Color32 below = pixels->At(310, 820);
    EXPECT_FALSE(NearColor(below, {255, 0, 0, 255}));
    // and it cannot be hit there either
    EXPECT_EQ(EventSystem::RaycastTop({310, 700}), &contentImage->gameObject());
    EXPECT_EQ(EventSystem::RaycastTop({310, 820}), nullptr);
}

} // namespace
