#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "ui/ButtonTween.h"
#include "ui/HoverUI.h"
#include "ui/HoverUIMgr.h"
#include "ui/NativeSizeImage.h"

using namespace engine;

class WidgetsTest : public testing_support::EngineTest {};

// Pressing a tracked control sets the shared flag; releasing, leaving or
// hiding it while pressed clears it. Releasing any control clears it even
// while another is held.
TEST_F(WidgetsTest, PressTrackingSetsAndClearsTheSharedFlag) {
    auto* mgr = GameObject::Create("HoverUIMgr")->AddComponent<HoverUIMgr>();
    auto* a = GameObject::Create("A")->AddComponent<HoverUI>();
    auto* b = GameObject::Create("B")->AddComponent<HoverUI>();
    PointerEventData e;
    a->OnPointerDown(e);
    EXPECT_TRUE(mgr->hovered);
    a->OnPointerUp(e);
    EXPECT_FALSE(mgr->hovered);

    a->OnPointerDown(e);
    b->OnPointerDown(e);
    b->OnPointerUp(e);
    EXPECT_FALSE(mgr->hovered);
    EXPECT_TRUE(a->isHovering);

    a->OnPointerDown(e);
    a->OnPointerExit(e);
    EXPECT_FALSE(mgr->hovered);

    a->OnPointerDown(e);
    a->gameObject().SetActive(false);
    EXPECT_FALSE(mgr->hovered);
    EXPECT_FALSE(a->isHovering);

    // a switched-off tracker does nothing
    b->SetEnabled(false);
    b->OnPointerDown(e);
    EXPECT_FALSE(mgr->hovered);
}

// Two quick clicks restart the bounce from the default scale; it never
// goes below default × onClickScale and ends at the default.
TEST_F(WidgetsTest, ClickBounceRestartsFromTheDefaultScale) {
    GameObject* button = GameObject::Create("Btn");
    button->transform().SetLocalScale({2, 2, 1});
    auto* bounce = button->AddComponent<ButtonTween>();
    EXPECT_EQ(bounce->defaultScale.x, 2);
    float lowest = 2;
    bounce->Bounce();
    for (int i = 0; i < 3; ++i) {
        FrameLoop::StepFrames(1);
        lowest = std::min(lowest, button->transform().localScale().x);
    }
    bounce->Bounce();
    EXPECT_EQ(button->transform().localScale().x, 2);
    for (int i = 0; i < 30; ++i) {
        FrameLoop::StepFrames(1);
        lowest = std::min(lowest, button->transform().localScale().x);
    }
    EXPECT_NEAR(lowest, 1.8f, 0.02f);
    EXPECT_GE(lowest, 1.8f - 1e-4f);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 2);
}

// Pictures fit a square of targetSize by their larger side, or by width.
TEST_F(WidgetsTest, ImageSizersFitTheTargetSize) {
    struct Case {
        int w, h;
        bool byWidth;
        Vector2 expected;
    };
    const Case cases[] = {{200, 100, false, {50, 25}},
                          {200, 100, true, {50, 25}},
                          {100, 200, false, {25, 50}},
                          {100, 200, true, {50, 100}}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Img");
        go->AddComponent<RectTransform>();
        auto* image = go->AddComponent<Image>();
        image->SetSprite(Sprite::Create(Texture::FromPixels(PixelBuffer(c.w, c.h)),
                                        {0, 0, static_cast<float>(c.w), static_cast<float>(c.h)}));
        auto* sizer = go->AddComponent<NativeSizeImage>();
        sizer->targetImage = image;
        sizer->SetTargetSize(50);
        c.byWidth ? sizer->SetNativeSizeWidth() : sizer->SetNativeSize();
        EXPECT_EQ(image->rectTransform().sizeDelta(), c.expected) << c.w << "x" << c.h;
    }
}
