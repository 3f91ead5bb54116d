/*
 * Plays keyed clips on small object trees and checks poses, timing and end events at chosen
 * moments. The fixture builds a "Touch" object that carries the player and a hidden "Burst" child
 * that the clips animate by path, and it logs clip ends in a string. Tests add clips, start one by
 * trigger or by name, step the frame loop by hand and read transforms, colours and sprites back.
 * The sprites are made after the headless render device is up. The last test builds its own UI
 * tree and player instead of using the fixture's.
 */
#include "engine/tween/AnimationPlayer.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Tests compare the returned pointers, so two sprites differ by identity even though their pixels
// were never set apart.
std::shared_ptr<Sprite> Named(const char* name) {
    PixelBuffer p(2, 2);
    return Sprite::Create(Texture::FromPixels(p, name), {0, 0, 2, 2}, {0.5f, 0.5f}, 100, {}, name);
}

} // namespace

// A touch effect: the player sits on "Touch"; its "Burst" child grows with
// an overshoot, fades and hides again when the "active" trigger fires.
class AnimationPlayerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TweenManager::KillAll();
        touch = GameObject::Create("Touch");
        burst = GameObject::Create("Burst", touch);
        burstSprite = burst->AddComponent<SpriteRenderer>();
        // Starting hidden means that an active "Burst" after the trigger can only come from the
        // clip's first pose.
        burst->SetActive(false);
        player = touch->AddComponent<AnimationPlayer>();
        AnimationClip active("active");
        // The last keys lie at 0.4 s, which is where the clip ends. The alpha track has no key
        // before 0.2 s, so its first value, 1, holds until then.
        active.Track("Burst", AnimationProperty::Active, {{0, 1}, {0.4f, 0}})
            .Track("Burst", AnimationProperty::Scale, {{0, 0.5f, Ease::OutBack}, {0.2f, 1}})
            .Track("Burst", AnimationProperty::SpriteAlpha, {{0.2f, 1}, {0.4f, 0}});
        player->AddClip(active);
        player->BindTrigger("active", "active");
        // Each end adds the clip's name and a semicolon, so one string shows both how often and in
        // what order clips ended.
        player->OnEnd([this](const std::string& clip) { ended += clip + ";"; });
    }

    GameObject* touch = nullptr;
    GameObject* burst = nullptr;
    SpriteRenderer* burstSprite = nullptr;
    AnimationPlayer* player = nullptr;
    std::string ended;
};

TEST_F(AnimationPlayerTest, ATriggerPlaysItsClipOnceAndEndsOnTheLastPose) {
    // the first pose shows at once
    ASSERT_TRUE(player->SetTrigger("active"));
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_FLOAT_EQ(burst->transform().localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(burstSprite->color().a, 1);

    // a tenth of a second in: half way along the out-back curve
    FrameLoop::StepSeconds(0.1);
    // 0.1 s of the 0.2 s between the scale keys is progress 0.5. Out-back gives about 1.0877
    // there, so the scale is 0.5 + 0.5 * 1.0877, about 1.044.
    EXPECT_NEAR(burst->transform().localScale().x, 0.5f + 0.5f * EaseValue(Ease::OutBack, 0.5f),
                1e-4);
    EXPECT_GT(burst->transform().localScale().x, 1.0f) << "out-back overshoots";

    // 0.3 s: grown, half faded
    FrameLoop::StepSeconds(0.2);
    // The scale holds its last key from 0.2 s on, while alpha is half way between its keys at 0.2
    // and 0.4 s.
    EXPECT_FLOAT_EQ(burst->transform().localScale().x, 1);
    EXPECT_NEAR(burstSprite->color().a, 0.5f, 1e-4);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(ended, "");

    // the end: hidden, faded out, the end event once
    FrameLoop::StepSeconds(0.2);
    EXPECT_FALSE(burst->activeSelf());
    // Alpha still reaches exactly 0 although the same pose switches the object off.
    EXPECT_FLOAT_EQ(burstSprite->color().a, 0);
    EXPECT_FALSE(player->isPlaying());
    // A further second shows that a finished clip doesn't raise its end event again.
    FrameLoop::StepSeconds(1);
    EXPECT_EQ(ended, "active;");
}

TEST_F(AnimationPlayerTest, ATriggerWhilePlayingRestartsTheClip) {
    player->SetTrigger("active");
    FrameLoop::StepSeconds(0.3);
    player->SetTrigger("active");
    // The restart resets the clock and writes the first pose at once, with no frame in between.
    // The first play was cut off at 0.3 s, short of its end at 0.4 s, so it adds nothing to the
    // log.
    EXPECT_FLOAT_EQ(player->time(), 0);
    EXPECT_FLOAT_EQ(burst->transform().localScale().x, 0.5f);
    FrameLoop::StepSeconds(0.45);
    EXPECT_EQ(ended, "active;") << "only the second play reached its end";
}

TEST_F(AnimationPlayerTest, LoopingClipsWrapAndNeverEnd) {
    AnimationClip spin("spin", true);
    // An empty path means the player's own object. Keys given without an ease blend linearly, so
    // 2.25 s wraps to 0.25 s and gives 0.25 * 360 = 90 degrees.
    spin.Track("", AnimationProperty::RotationZ, {{0, 0}, {1, 360}});
    player->AddClip(spin);
    ASSERT_TRUE(player->Play("spin"));
    FrameLoop::StepSeconds(2.25);
    EXPECT_NEAR(touch->transform().localEulerAngles().z, 90, 0.05);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(ended, "");
}

TEST_F(AnimationPlayerTest, FlipBooksShowEachFrameFromItsTime) {
    ASSERT_TRUE(RenderDevice::EnsureHeadless(621, 1104));
    auto a = Named("logo_0"), b = Named("logo_1"), c = Named("logo_2");
    AnimationClip logo("Logo");
    // The last picture starts at 0.2 s; SetLength keeps the clip running to 0.5 s. The checks at
    // 0.15, 0.25, 0.45 and 0.55 s fall between those marks, so rounding of frame times can't tip
    // them over.
    logo.Frames("Burst", {{0, a}, {0.1f, b}, {0.2f, c}}).SetLength(0.5f);
    player->AddClip(logo);
    player->Play("Logo");
    EXPECT_EQ(burstSprite->sprite(), a);
    FrameLoop::StepSeconds(0.15);
    EXPECT_EQ(burstSprite->sprite(), b);
    FrameLoop::StepSeconds(0.1);
    EXPECT_EQ(burstSprite->sprite(), c);
    // the clip runs to its set length before it ends
    FrameLoop::StepSeconds(0.2);
    EXPECT_TRUE(player->isPlaying());
    FrameLoop::StepSeconds(0.1);
    EXPECT_EQ(ended, "Logo;");
}

TEST_F(AnimationPlayerTest, TheDefaultClipTakesOverAfterAOnceClip) {
    AnimationClip idle("idle", true);
    idle.Track("", AnimationProperty::LocalY, {{0, 0}, {0.5f, 10}, {1, 0}});
    player->AddClip(idle);
    player->SetDefaultClip("idle");
    player->SetTrigger("active");
    FrameLoop::StepSeconds(0.5);
    EXPECT_EQ(ended, "active;");
    EXPECT_EQ(player->currentClip(), "idle");
    // idle began when "active" ended at 0.4 s: 0.35 s in by 0.75 s
    FrameLoop::StepSeconds(0.25);
    EXPECT_NEAR(player->time(), 0.35f, 1e-4);
    // "idle" rises from 0 to 10 in its first 0.5 s, so 0.35 s in gives 10 * 0.35 / 0.5 = 7.
    EXPECT_NEAR(touch->transform().localPosition().y, 7, 1e-3);
}

TEST_F(AnimationPlayerTest, UnknownClipsAndTriggersAreLoggedAndIgnored) {
    // A failed call returns false, logs the object's name with the missing one, and leaves the
    // player stopped.
    EXPECT_FALSE(player->Play("Dance"));
    EXPECT_FALSE(player->SetTrigger("jump"));
    EXPECT_TRUE(LoggedError("[AnimationPlayer.Play] 'Touch' has no clip named 'Dance'"));
    EXPECT_TRUE(LoggedError("[AnimationPlayer.SetTrigger] 'Touch' has no trigger named 'jump'"));
    EXPECT_FALSE(player->isPlaying());
    AnimationClip empty("empty");
    empty.Track("", AnimationProperty::LocalX, {});
    EXPECT_TRUE(LoggedError("[AnimationClip.Track]"));
}

TEST_F(AnimationPlayerTest, AnInactivePlayerHoldsItsPlaceAndClonesKeepTheirClips) {
    player->SetTrigger("active");
    FrameLoop::StepSeconds(0.1);
    touch->SetActive(false);
    FrameLoop::StepSeconds(1);
    // The second spent inactive isn't counted. After waking, 0.1 + 0.35 = 0.45 s passes the end at
    // 0.4 s.
    EXPECT_NEAR(player->time(), 0.1f, 1e-4);
    touch->SetActive(true);
    FrameLoop::StepSeconds(0.35);
    EXPECT_EQ(ended, "active;");

    // The clone is taken after the clip has ended, when "Burst" is hidden again. A visible "Burst"
    // under the copy therefore comes from the copy's own play, and the successful trigger shows
    // that clips and bindings were copied too.
    GameObject* copy = touch->Clone();
    auto* copied = copy->GetComponent<AnimationPlayer>();
    ASSERT_NE(copied, nullptr);
    ASSERT_TRUE(copied->SetTrigger("active"));
    EXPECT_TRUE(copy->Find("Burst")->activeSelf()) << "the copy animates its own child";
    EXPECT_FALSE(burst->activeSelf());
}

TEST_F(AnimationPlayerTest, KeysBlendWithTheEaseOfTheKeyTheyLeave) {
    // Times before the first key or after the last hold that key's value. At 0.5 s the InQuad of
    // the key being left gives 0.25 * 100 = 25; the Linear of the key ahead would give 50. At 1.5
    // s the blend from 100 to 50 is linear, so 75.
    const std::vector<AnimationKey> keys = {{0, 0, Ease::InQuad}, {1, 100, Ease::Linear}, {2, 50}};
    struct Case {
        float time, value;
    };
    for (const Case& c :
         {Case{-1, 0}, Case{0.5f, 25}, Case{1, 100}, Case{1.5f, 75}, Case{2, 50}, Case{9, 50}}) {
        EXPECT_NEAR(AnimationClip::Evaluate(keys, c.time), c.value, 1e-4) << c.time;
    }
}

TEST_F(AnimationPlayerTest, UiClipsFadeGroupsAndImagesSlideAndFlipPictures) {
    // a boot logo: the group fades in while the logo slides up and blinks
    ASSERT_TRUE(RenderDevice::EnsureHeadless(621, 1104));
    GameObject* logo = GameObject::Create("Logo");
    auto* rect = logo->AddComponent<RectTransform>();
    auto* group = logo->AddComponent<CanvasGroup>();
    GameObject* mark = GameObject::Create("Mark", logo);
    mark->AddComponent<RectTransform>();
    auto* image = mark->AddComponent<Image>();
    auto open = Named("eye_open"), shut = Named("eye_shut");
    auto* logoPlayer = logo->AddComponent<AnimationPlayer>();
    AnimationClip clip("Logo");
    // AnchoredX and AnchoredY drive the same rect and must leave each other's axis alone, hence
    // the constant x of 20. Frames sets the picture of an Image here, as it does for a
    // SpriteRenderer on "Burst".
    clip.Track("", AnimationProperty::GroupAlpha, {{0, 0}, {1, 1}})
        .Track("", AnimationProperty::AnchoredY, {{0, -100}, {1, 0}})
        .Track("", AnimationProperty::AnchoredX, {{0, 20}, {1, 20}})
        .Track("Mark", AnimationProperty::GraphicAlpha, {{0, 1}, {1, 0.5f}})
        .Frames("Mark", {{0, open}, {0.5f, shut}, {0.6f, open}});
    logoPlayer->AddClip(clip);
    logoPlayer->Play("Logo");
    // 0.55 s lies inside the short blink from 0.5 to 0.6 s. Y is then -100 + 55 = -45 and the
    // image's alpha 1 - 0.5 * 0.55 = 0.725.
    FrameLoop::StepSeconds(0.55);
    EXPECT_NEAR(group->alpha(), 0.55f, 1e-3);
    EXPECT_NEAR(rect->anchoredPosition().y, -45, 1e-2);
    EXPECT_EQ(rect->anchoredPosition().x, 20);
    EXPECT_NEAR(image->color().a, 0.725f, 1e-3);
    EXPECT_EQ(image->sprite(), shut);
    FrameLoop::StepSeconds(0.5);
    EXPECT_EQ(group->alpha(), 1);
    EXPECT_EQ(image->sprite(), open);
}
