/*
 * Checks that a card drawn from a cached picture looks the same as one drawn straight, and that
 * the picture is built again just when it has to be. The fixture makes the card and lets its
 * picture be built; a test then changes something, draws a frame and asks the cache whether it
 * drew from the picture and how often it has rebuilt. For the looks, the same scene is drawn once
 * more with the cache off and the two screens are compared pixel by pixel. Switching the cache off
 * disturbs its state, so tests that go on afterwards settle it or take a fresh rebuild count.
 */
#include "engine/ui/UiCache.h"
#include "UiTestScene.h"
#include "engine/render/Material.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using namespace engine;

namespace {

// A soft disc: opaque in the middle, fading out over its outer third, so a
// picture blended with the wrong alpha rule shows dark or light rings.
std::shared_ptr<Sprite> SoftDisc() {
    PixelBuffer pixels(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float d = std::hypot(x - 31.5f, y - 31.5f) / 32;
            // The distance is in units of the radius, so alpha stays 1 up to two thirds of the way
            // out and reaches 0 at the rim: 5/6 gives 0.5, stored as 127. The corners lie beyond 1
            // and would go negative without the clamp.
            float a = std::clamp((1 - d) * 3, 0.0f, 1.0f);
            pixels.Set(x, y, {230, 90, 40, uint8_t(a * 255)});
        }
    return Sprite::Create(Texture::FromPixels(pixels, "disc"), {0, 0, 64, 64}, {0.5f, 0.5f}, 100);
}

// A card of a few images and a caption wider than its rectangle, cached, on
// a white screen.
class UiCacheTest : public UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        // Skipping here leaves SetUp at once and the test body does not run, so the pointers below
        // staying null does no harm.
        if (!RenderDevice::supportsPremultipliedBlend())
            GTEST_SKIP() << "this renderer draws cached subtrees straight";
        Panel("Backdrop", {0, 0}, {1242, 2208}, Color::White());
        card = Panel("Card", {-100, 300}, {400, 300}, {0.75f, 0.85f, 1, 1});
        stripe = Panel("Stripe", {-150, 0}, {60, 300}, {0.2f, 0.3f, 0.8f, 1}, &card->gameObject());
        disc = Panel("Disc", {60, 40}, {160, 160}, Color::White(), &card->gameObject());
        disc->SetSprite(SoftDisc());
        auto* captionObject = GameObject::Create("Caption", &card->gameObject());
        auto* rt = captionObject->AddComponent<RectTransform>();
        rt->SetSizeDelta({200, 60});
        rt->SetAnchoredPosition({0, -100});
        caption = captionObject->AddComponent<Text>();
        caption->SetText("A caption far wider than its box");
        caption->SetFontSize(36);
        caption->SetColor(Color::Black());
        caption->SetAlignment(TextAnchor::MiddleCenter);
        caption->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
        cache = card->gameObject().AddComponent<UiCache>();
        // Each test starts with the picture already built, which is why the first one expects a
        // rebuild count of 1.
        Settle();
    }

    // Two drawn frames: the first draws straight, the second builds.
    void Settle() {
        Shown();
        Shown();
    }

    // The result is empty when no pixels could be read, so callers that compare pictures assert it
    // before using it.
    std::optional<PixelBuffer> Shown() {
        RenderSystem::Invalidate();
        FrameLoop::Step(1.0 / 60);
        return RenderDevice::ReadPixels();
    }

    // The same screen with the cache switched off for one frame.
    std::optional<PixelBuffer> Straight() {
        cache->SetEnabled(false);
        std::optional<PixelBuffer> pixels = Shown();
        // Switched on again only after the pixels are read. No frame is drawn in between, so the
        // cache gets to act on the switch in the caller's next frame.
        cache->SetEnabled(true);
        return pixels;
    }

    // Pixels that differ by more than a rounding step, over the card and a
    // margin wide enough for the overflowing caption.
    int Differing(const PixelBuffer& a, const PixelBuffer& b, int* worst = nullptr) const {
        Rect area = card->rectTransform().ScreenRect();
        int off = 0, most = 0;
        // The margin is 20 rows above and below and 120 columns at either side, cut off at the
        // picture's edges so that a card near the border never reads outside it.
        for (int y = std::max(0, int(area.y) - 20); y < std::min(a.height(), int(area.yMax()) + 20);
             ++y)
            for (int x = std::max(0, int(area.x) - 120);
                 x < std::min(a.width(), int(area.xMax()) + 120); ++x) {
                Color32 p = a.At(x, y), q = b.At(x, y);
                // The channel that differs most decides, and alpha is left out. A difference of 6
                // still passes as rounding; 7 counts the pixel.
                int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
                most = std::max(most, d);
                off += d > 6;
            }
        if (worst)
            *worst = most;
        return off;
    }

    Image* card = nullptr;
    Image* stripe = nullptr;
    Image* disc = nullptr;
    Text* caption = nullptr;
    UiCache* cache = nullptr;
};

TEST_F(UiCacheTest, ACachedCardLooksAsDrawnStraightWhereverItIsMoved) {
    EXPECT_EQ(cache->rebuilds(), 1);
    EXPECT_TRUE(cache->drewFromCache());
    // reference units; the picture is half scale, so these are whole pixels
    for (Vector2 move : {Vector2{0, 0}, Vector2{40, 0}, Vector2{0, -86}, Vector2{-302, 118}}) {
        SCOPED_TRACE(testing::Message() << "moved by " << move.x << "," << move.y);
        // Each move starts from the card's first place, not from the last one. All the offsets are
        // even, so -302 and 118 units become -151 and 59 whole pixels and the picture need not be
        // resampled.
        card->rectTransform().SetAnchoredPosition(Vector2{-100, 300} + move);
        int rebuilds = cache->rebuilds();
        std::optional<PixelBuffer> cached = Shown();
        EXPECT_TRUE(cache->drewFromCache());
        EXPECT_EQ(cache->rebuilds(), rebuilds) << "moving the card alone rebuilt its picture";
        std::optional<PixelBuffer> straight = Straight();
        ASSERT_TRUE(cached && straight);
        int worst = 0;
        EXPECT_EQ(Differing(*cached, *straight, &worst), 0) << "worst difference " << worst;
        // the caption's ends stick out of the card: they are in the picture too
        Rect box = caption->rectTransform().ScreenRect();
        // Counts dark pixels just right of the caption's box. The left side would not do: the
        // stripe lies there, and its red of 51 would pass for ink, while the card's own red is
        // about 191.
        int inkOutside = 0;
        for (int x = int(box.xMax()) + 2; x < int(box.xMax()) + 60; ++x)
            for (int y = int(box.y); y < int(box.yMax()); ++y)
                inkOutside += cached->At(x, y).r < 100;
        EXPECT_GT(inkOutside, 20) << "the overflowing caption was cut at its box";
        Settle();
    }
}

TEST_F(UiCacheTest, AChangeInsideShowsAtOnceAndThePictureIsBuiltAgain) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes pile up, as nothing is undone between cases: the disc has to be hidden before it
    // can be shown again, and the later cases run on a card already altered by the earlier ones.
    const Case cases[] = {
        {"a child's colour",
         [&] {
             stripe->SetColor({0.9f, 0.2f, 0.3f, 1});
         }},
        {"a child hidden", [&] { disc->gameObject().SetActive(false); }},
        {"a child shown again", [&] { disc->gameObject().SetActive(true); }},
        {"a child moved",
         [&] {
             disc->rectTransform().SetAnchoredPosition({-40, 60});
         }},
        {"a new caption", [&] { caption->SetText("New words"); }},
        {"the card resized",
         [&] {
             card->rectTransform().SetSizeDelta({520, 260});
         }},
        {"the card's own colour",
         [&] {
             card->SetColor({1, 0.9f, 0.6f, 1});
         }},
        {"a child added",
         [&] {
             Panel("Badge", {150, 110}, {60, 60}, {0.1f, 0.7f, 0.3f, 1}, &card->gameObject());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int rebuilds = cache->rebuilds();
        c.change();
        // The old picture no longer fits, so this frame is drawn straight; the next one builds the
        // new picture and draws from it. Two frames thus add exactly one rebuild.
        Shown();
        EXPECT_FALSE(cache->drewFromCache()) << "the frame of the change came from the old picture";
        std::optional<PixelBuffer> cached = Shown();
        EXPECT_TRUE(cache->drewFromCache());
        EXPECT_EQ(cache->rebuilds(), rebuilds + 1);
        std::optional<PixelBuffer> straight = Straight();
        ASSERT_TRUE(cached && straight);
        int worst = 0;
        EXPECT_EQ(Differing(*cached, *straight, &worst), 0) << "worst difference " << worst;
        Settle();
    }
}

TEST_F(UiCacheTest, OneThatBuildsAtOnceShowsAChangeFromItsNewPictureInTheFrameOfTheChange) {
    cache->SetBuildsAtOnce(true);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a child's colour",
         [&] {
             stripe->SetColor({0.9f, 0.2f, 0.3f, 1});
         }},
        {"a child moved",
         [&] {
             disc->rectTransform().SetAnchoredPosition({-40, 60});
         }},
        {"a new caption", [&] { caption->SetText("New words"); }},
        {"a child hidden", [&] { disc->gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // There is no settling at the end of this loop, so the cache has just been switched off
        // and on when the next case begins. With the count taken before the change, whatever the
        // switch calls for must go into the same single build.
        int rebuilds = cache->rebuilds();
        c.change();
        std::optional<PixelBuffer> cached = Shown();
        EXPECT_TRUE(cache->drewFromCache());
        EXPECT_EQ(cache->rebuilds(), rebuilds + 1);
        Shown();
        EXPECT_EQ(cache->rebuilds(), rebuilds + 1) << "a still frame built the picture again";
        std::optional<PixelBuffer> straight = Straight();
        ASSERT_TRUE(cached && straight);
        int worst = 0;
        EXPECT_EQ(Differing(*cached, *straight, &worst), 0) << "worst difference " << worst;
    }
}

TEST_F(UiCacheTest, ItsOwnCanvasGroupFadesThePictureWithoutRebuildingIt) {
    auto* group = card->gameObject().AddComponent<CanvasGroup>();
    // Settled after the group is added, so that a rebuild caused by the new component is not
    // blamed on the fade.
    Settle();
    int rebuilds = cache->rebuilds();
    group->SetAlpha(0.5f);
    std::optional<PixelBuffer> faded = Shown();
    EXPECT_TRUE(cache->drewFromCache());
    EXPECT_EQ(cache->rebuilds(), rebuilds);
    std::optional<PixelBuffer> straight = Straight();
    ASSERT_TRUE(faded && straight);
    // where nothing overlaps the card's own colour, both fade alike
    Vector2 plain = Screen({-100 + 150, 300 + 130});
    // The point is 150 right of and 130 above the card's centre, inside its half size of 200 by
    // 150 and clear of the disc, which ends at 140 and 120. Where children overlap the card the
    // two ways may differ: a picture fades as a whole, but separately faded pieces show through
    // each other.
    Color32 a = faded->At(int(plain.x), int(plain.y)), b = straight->At(int(plain.x), int(plain.y));
    EXPECT_TRUE(NearColor(a, b, 3)) << int(a.r) << "," << int(a.g) << "," << int(a.b) << " vs "
                                    << int(b.r) << "," << int(b.g) << "," << int(b.b);
    EXPECT_LT(a.r, 240) << "the card did not fade";
}

TEST_F(UiCacheTest, ASubtreeWithAMaterialIsAlwaysDrawnStraight) {
    auto fade = Material::Make(Material::kFade);
    fade->SetFloat("_Progress", 1);
    stripe->SetMaterial(fade);
    // The value stays at 0.6 for the last three frames. Two still frames are enough to build a
    // picture for a plain subtree, so this shows that the material itself keeps the cache out, not
    // just the changing value.
    for (float progress : {0.8f, 0.6f, 0.6f, 0.6f}) {
        fade->SetFloat("_Progress", progress);
        Shown();
        EXPECT_FALSE(cache->drewFromCache());
    }
    stripe->SetMaterial(nullptr);
    // Without the material the subtree can be cached again, but it takes the usual two frames
    // before it is drawn from a picture.
    Settle();
    EXPECT_TRUE(cache->drewFromCache());
}

} // namespace
