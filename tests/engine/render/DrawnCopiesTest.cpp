#include "engine/render/DrawnCopies.h"
#include "RenderTestScene.h"
#include "engine/render/RenderTexture.h"

#include <cstdlib>
#include <functional>
#include <string>

using namespace engine;

namespace {

PixelBuffer Pattern(int w, int h) {
    PixelBuffer p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.Set(x, y,
                  Color32{uint8_t(30 + 7 * x), uint8_t(200 - 5 * y), uint8_t(60 + 3 * (x + y)),
                          uint8_t((x + y) % 3 ? 255 : 90)});
    return p;
}

int Diff(Color32 a, Color32 b) {
    return std::max(
        {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

// The resample alone: each case takes a source, a size, a mod and a mirror
// and says what a pixel of the result must be.
TEST(DrawnCopiesResample, SizesModsAndMirrors) {
    const PixelBuffer src = Pattern(8, 6);
    struct Case {
        const char* name;
        int w, h;
        SDL_Color mod;
        bool flipX, flipY;
        std::function<Color32(int x, int y)> expected;
    };
    auto scaled = [&](int x, int y, SDL_Color m) {
        Color32 c = src.At(x, y);
        return Color32{uint8_t(c.r * m.r / 255.0 + 0.5), uint8_t(c.g * m.g / 255.0 + 0.5),
                       uint8_t(c.b * m.b / 255.0 + 0.5), uint8_t(c.a * m.a / 255.0 + 0.5)};
    };
    const SDL_Color white{255, 255, 255, 255}, tint{200, 100, 50, 128};
    const Case cases[] = {
        {"same size, no mod: the same pixels", 8, 6, white, false, false,
         [&](int x, int y) { return src.At(x, y); }},
        {"same size, tinted and faded: each channel times its mod", 8, 6, tint, false, false,
         [&](int x, int y) { return scaled(x, y, tint); }},
        {"mirrored both ways", 8, 6, white, true, true,
         [&](int x, int y) { return src.At(7 - x, 5 - y); }},
        {"mirrored across, tinted", 8, 6, tint, true, false,
         [&](int x, int y) { return scaled(7 - x, y, tint); }},
    };
    for (const Case& c : cases) {
        std::optional<PixelBuffer> made =
            DrawnCopies::Resample(src, c.w, c.h, c.mod, c.flipX, c.flipY);
        ASSERT_TRUE(made.has_value()) << c.name;
        const PixelBuffer& out = *made;
        ASSERT_EQ(out.width(), c.w) << c.name;
        ASSERT_EQ(out.height(), c.h) << c.name;
        int worst = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                worst = std::max(worst, Diff(out.At(x, y), c.expected(x, y)));
        EXPECT_LE(worst, 1) << c.name;
    }
}

TEST(DrawnCopiesResample, FlatAndClearStayFlatAndClearAtAnySize) {
    PixelBuffer clear(4, 4);
    std::optional<PixelBuffer> none =
        DrawnCopies::Resample(clear, 3, 2, {255, 255, 255, 255}, false, false);
    ASSERT_TRUE(none.has_value());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(none->At(x, y), (Color32{0, 0, 0, 0}));
    PixelBuffer flat(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            flat.Set(x, y, {10, 120, 230, 200});
    for (auto [w, h] : {std::pair{1, 1}, {2, 7}, {13, 3}, {40, 17}}) {
        std::optional<PixelBuffer> r =
            DrawnCopies::Resample(flat, w, h, {255, 128, 255, 255}, true, false);
        ASSERT_TRUE(r.has_value());
        ASSERT_EQ(r->width(), w);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_LE(Diff(r->At(x, y), {10, 60, 230, 200}), 1) << w << "x" << h;
    }
}

// On the software renderer a scaled, tinted or mirrored sprite is drawn from
// a copy made at the size drawn; it must look like SDL drawing it itself,
// and the copy must follow the sprite's texture and mod.
class DrawnCopiesTest : public RenderTestScene {
protected:
    void SetUp() override {
        RenderTestScene::SetUp();
        wasGL = RenderDevice::isGL();
        ASSERT_TRUE(RenderDevice::EnsureHeadless(100, 100, RendererChoice::Software));
        DrawnCopies::SetEnabled(true);
        RenderSystem::Invalidate();
        sprite = AddSprite("Sprite", {0, 0, 0, 255});
        // a smooth ramp, so that filters that differ in detail agree inside
        PixelBuffer ramp(24, 24);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                ramp.Set(x, y, Color32{uint8_t(60 + 6 * x), uint8_t(220 - 5 * y), 140, 255});
        texture = Texture::FromPixels(ramp, "ramp");
        sprite->SetSprite(Sprite::Create(texture, {0, 0, 24, 24}));
        sprite->transform().SetLocalScale({2.9f, 2.3f, 1});
        sprite->SetColor({1, 0.6f, 0.3f, 1});
        sprite->SetFlipX(true);
    }
    void TearDown() override {
        DrawnCopies::SetEnabled(true);
        RenderDevice::EnsureHeadless(100, 100,
                                     wasGL ? RendererChoice::GL : RendererChoice::Software);
        RenderTestScene::TearDown();
    }
    PixelBuffer Drawn(bool copies) {
        DrawnCopies::SetEnabled(copies);
        RenderSystem::Invalidate();
        return Frame();
    }
    // The largest difference inside the sprite (two pixels in from its edge).
    static int InsideDiff(const PixelBuffer& a, const PixelBuffer& b) {
        int worst = 0;
        for (int y = 40; y < 60; ++y)
            for (int x = 20; x < 80; ++x)
                worst = std::max(worst, Diff(a.At(x, y), b.At(x, y)));
        return worst;
    }
    bool wasGL = true;
    SpriteRenderer* sprite = nullptr;
    std::shared_ptr<Texture> texture;
};

TEST_F(DrawnCopiesTest, ACopyLooksLikeSdlDrawingTheSpriteItself) {
    PixelBuffer sdl = Drawn(false);
    EXPECT_EQ(DrawnCopies::count(), 0u);
    PixelBuffer copied = Drawn(true);
    EXPECT_EQ(DrawnCopies::count(), 1u);
    EXPECT_LE(InsideDiff(sdl, copied), 8);
    // the tint and the mirror are in it: the left is the ramp's right end,
    // times the tint
    Color32 left = copied.At(40, 50);
    EXPECT_NEAR(left.r, (60 + 6 * 15) * 1.0, 14);
    EXPECT_NEAR(left.g, 0.6 * (220 - 5 * 12), 10);
    EXPECT_NEAR(left.b, 0.3 * 140, 4);
}

TEST_F(DrawnCopiesTest, ACopyIsMadeOnceAndFollowsTheModAndThePixels) {
    Drawn(true);
    const uint64_t made = DrawnCopies::made();
    Drawn(true);
    Drawn(true);
    EXPECT_EQ(DrawnCopies::made(), made) << "the same draw again takes the same copy";

    // retinted in the frame after one that drew it: animated, drawn as it
    // is; copied once it holds still
    sprite->SetColor({0.2f, 1, 1, 1});
    PixelBuffer retinted = Frame();
    EXPECT_EQ(DrawnCopies::made(), made);
    EXPECT_NEAR(retinted.At(50, 50).r, 0.2 * (60 + 6 * 12), 6) << "drawn in the new tint";
    retinted = Drawn(true);
    EXPECT_EQ(DrawnCopies::made(), made + 1);
    EXPECT_NEAR(retinted.At(50, 50).r, 0.2 * (60 + 6 * 12), 6) << "copied in the new tint";

    // new pixels in the same texture: the copy of the old ones is not drawn
    PixelBuffer blue(24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            blue.Set(x, y, {0, 0, 250, 255});
    texture->SetPixels(blue);
    PixelBuffer replaced = Frame();
    EXPECT_LE(Diff(replaced.At(50, 50), {0, 0, 250, 255}), 2);
    EXPECT_EQ(DrawnCopies::count(), 1u) << "the copies of the old pixels went with them";

    // the sprite and its texture go: so does the copy
    Destroy(&sprite->gameObject());
    sprite = nullptr;
    texture.reset();
    Frame();
    Frame();
    EXPECT_EQ(DrawnCopies::count(), 0u);
    EXPECT_EQ(DrawnCopies::bytes(), 0u);
}

TEST_F(DrawnCopiesTest, StraightAndTinyDrawsTakeNoCopy) {
    // the ramp is 24 pixels a side on the picture at scale 1
    sprite->SetColor(Color::White());
    sprite->SetFlipX(false);
    sprite->transform().SetLocalScale({1.5f, 1.5f, 1});
    Drawn(true);
    EXPECT_EQ(DrawnCopies::count(), 1u) << "grown: copied";
    const uint64_t made = DrawnCopies::made();
    sprite->transform().SetLocalScale({1, 1, 1});
    Drawn(true);
    EXPECT_EQ(DrawnCopies::made(), made) << "at its own size, unmodulated: SDL's straight copy";
    sprite->transform().SetLocalScale({0.5f, 0.5f, 1});
    sprite->SetColor({1, 0, 0, 1});
    Drawn(true);
    EXPECT_EQ(DrawnCopies::made(), made) << "12 pixels a side: too small to gain";
    sprite->SetSprite(Solid({200, 200, 200, 255}, 40));
    sprite->transform().SetLocalScale({1, 1, 1});
    Drawn(true);
    EXPECT_EQ(DrawnCopies::made(), made + 1) << "tinted at its own size (40 pixels): copied";
    EXPECT_EQ(Frame().At(50, 50), (Color32{200, 0, 0, 255}));
}

TEST_F(DrawnCopiesTest, AnAnimationIsDrawnAsItIsUntilItHoldsStill) {
    Drawn(true);
    const uint64_t made = DrawnCopies::made();
    for (float a : {0.9f, 0.8f, 0.7f, 0.6f}) { // a fade
        sprite->SetColor({1, 0.6f, 0.3f, a});
        Frame();
    }
    for (float k : {2.5f, 2.6f, 2.7f}) { // growing
        sprite->transform().SetLocalScale({k, k, 1});
        Frame();
    }
    EXPECT_EQ(DrawnCopies::made(), made) << "no copy a frame while it changes";
    sprite->transform().SetLocalPosition({0.01f, 0, 0}); // drawn again, the same look
    Frame();
    EXPECT_EQ(DrawnCopies::made(), made + 1) << "held still: copied";
    // a change after frames that did not draw it is no animation: copied
    // at once (a tap that dresses the doll)
    Frame(); // nothing changed: nothing drawn
    sprite->SetColor({0.5f, 0.5f, 1, 0.6f});
    Frame();
    EXPECT_EQ(DrawnCopies::made(), made + 2);
}

TEST_F(DrawnCopiesTest, APictureDrawnOnceTakesNoCopy) {
    // a camera drawing into a texture (a capture) sees the sprite too
    auto target = RenderTexture::Create(100, 100);
    auto* captureObject = GameObject::Create("Capture");
    auto* capture = captureObject->AddComponent<Camera>();
    capture->SetOrthographicSize(0.5f);
    capture->SetTargetTexture(target);
    capture->SetEnabled(false);
    capture->Render();
    EXPECT_EQ(DrawnCopies::count(), 0u);
    Drawn(true);
    EXPECT_EQ(DrawnCopies::count(), 1u) << "the picture on screen is copied";
}

} // namespace
