/*
 * Checks the tweens that fade, recolour, move and resize components by stepping the frame loop by
 * hand and reading the values back. Each test starts from the popup built in SetUp, starts its
 * tweens, steps a known time and compares. The last test covers ownership: which target a tween
 * belongs to decides which kill ends it.
 */
#include "engine/tween/UiTweens.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

using namespace engine;

// A popup: a canvas group over an image, placed by its rect transform.
class UiTweensTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Tweens are held in state shared between tests, so leftovers are dropped before a new
        // popup is built.
        TweenManager::KillAll();
        popup = GameObject::Create("Popup");
        rect = popup->AddComponent<RectTransform>();
        group = popup->AddComponent<CanvasGroup>();
        image = popup->AddComponent<Image>();
    }
    GameObject* popup = nullptr;
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    Image* image = nullptr;
};

TEST_F(UiTweensTest, FadesColoursAndMovesReachTheirValuesOverTime) {
    UiTweens::Fade(*group, 0, 1.0f)->SetEase(Ease::Linear);
    UiTweens::Colour(*image, Color(1, 0, 0, 1), 1.0f)->SetEase(Ease::Linear);
    UiTweens::AnchorPos(*rect, {200, -100}, 1.0f)->SetEase(Ease::Linear);
    UiTweens::SizeDelta(*rect, {300, 300}, 1.0f)->SetEase(Ease::Linear);
    FrameLoop::StepSeconds(0.25);
    // Linear easing makes a quarter of the time a quarter of the way: alpha 1 to 0 gives 0.75, x 0
    // to 200 gives 50, and width 100 to 300 gives 150.
    EXPECT_NEAR(group->alpha(), 0.75f, 1e-4);
    EXPECT_NEAR(image->color().g, 0.75f, 1e-4);
    EXPECT_NEAR(rect->anchoredPosition().x, 50, 1e-3);
    EXPECT_NEAR(rect->sizeDelta().x, 150, 1e-3) << "from the default 100";
    FrameLoop::StepSeconds(0.75);
    // The two steps add up to the full second, and the end values are compared exactly, so a tween
    // must land on its target without rounding error.
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{200, -100}));
}

TEST_F(UiTweensTest, AnAlphaFadeKeepsTheColourAndSpritesFadeToo) {
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    GameObject* doll = GameObject::Create("Doll");
    auto* sprite = doll->AddComponent<SpriteRenderer>();
    UiTweens::Fade(*image, 0.5f, 0.5f);
    UiTweens::Fade(*sprite, 0, 0.5f);
    FrameLoop::StepSeconds(0.5);
    EXPECT_EQ(image->color(), Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(sprite->color(), Color(1, 1, 1, 0));
    // Unlike Fade, Colour drives all four channels, so the sprite's alpha climbs back from 0 to 1
    // as well.
    UiTweens::Colour(*sprite, Color(0, 0, 0, 1), 0.5f);
    FrameLoop::StepSeconds(0.5);
    EXPECT_EQ(sprite->color(), Color(0, 0, 0, 1));
}

TEST_F(UiTweensTest, KillingTheComponentOrTheObjectStopsTheRightTweens) {
    auto fade = UiTweens::Fade(*group, 0, 1.0f);
    auto move = UiTweens::AnchorPos(*rect, {100, 0}, 1.0f);
    auto scale = Tweens::Scale(*popup, 2.0f, 1.0f);
    FrameLoop::StepSeconds(0.5);
    // the object's own tweens (rectangle and transform) stop together
    EXPECT_EQ(Tweens::Kill(popup), 2);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(scale->IsActive());
    // The fade belongs to the group component rather than the object, so it outlives the kill
    // above and needs its own, by target and name.
    EXPECT_TRUE(fade->IsActive());
    EXPECT_EQ(Tweens::Kill(group, "alpha"), 1);

    // a fade whose group is removed ends without touching it
    CanvasGroup* other = GameObject::Create("Other")->AddComponent<CanvasGroup>();
    auto orphan = UiTweens::Fade(*other, 0, 1.0f);
    Destroy(other);
    FrameLoop::StepFrames(3);
    EXPECT_FALSE(orphan->IsActive());
    // Inactive yet not complete tells a tween that was cut short from one that ran to its end.
    EXPECT_FALSE(orphan->IsComplete());
}
