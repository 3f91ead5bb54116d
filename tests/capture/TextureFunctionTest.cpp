/*
 * Checks the two helpers that turn textures into sprites and render targets into textures. The
 * first test compares the cut-out square for several shapes; the second renders a half-transparent
 * colour, copies it into a texture, and draws that through a sprite to see whether the colour
 * survives the whole path.
 */
#include "capture/TextureFunction.h"
#include "../character/DollFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace {

using TextureFunctionTest = doll_fixture::DollTest;

std::shared_ptr<engine::Texture> Blank(int w, int h) {
    return engine::Texture::FromPixels(engine::PixelBuffer(w, h), "blank");
}

TEST_F(TextureFunctionTest, TheSpriteIsTheLargestCentredSquareWithItsPivotInTheMiddle) {
    const struct {
        int w, h;
        engine::Rect square;
    } cases[] = {
        {300, 500, {0, 100, 300, 300}},
        {500, 300, {100, 0, 300, 300}},
        {512, 512, {0, 0, 512, 512}},
        {301, 500, {0, 100, 301, 301}}, // halves are whole-number divisions
    };
    // The offset is half the long side minus half the short side, each half cut to a whole number.
    // For 301 × 500 that is 250 - 150 = 100, while halving the difference of 199 would give 99.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto sprite = TextureFunction::GetTexture2dToSprite(Blank(c.w, c.h));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->textureRect(), c.square);
        EXPECT_EQ(sprite->pivot(), engine::Vector2(0.5f, 0.5f));
    }
    EXPECT_EQ(TextureFunction::GetTexture2dToSprite(nullptr), nullptr);
}

TEST_F(TextureFunctionTest, ARenderTargetIsCopiedScaledIntoANewTextureWithStraightAlpha) {
    // a 100×50 target drawn by a camera: left half opaque red, the rest clear
    auto target = engine::RenderTexture::Create(100, 50);
    auto* shot = engine::GameObject::Create("Shot")->AddComponent<engine::Camera>();
    shot->SetTargetTexture(target);
    shot->SetOrthographicSize(0.25f);
    shot->SetBackgroundColor({0, 0, 1, 0.5f});
    // A disabled camera is left out of the normal frames, so the target is drawn only by the
    // explicit Render call.
    shot->SetEnabled(false);
    shot->Render();

    auto texture = TextureFunction::GetTextureFromRender(*target, 32);
    ASSERT_NE(texture, nullptr);
    // The target is twice as wide as it is high, but the copy is square with the given side.
    EXPECT_EQ(texture->width(), 32);
    EXPECT_EQ(texture->height(), 32);
    // a half see-through blue stays blue (not darkened by premultiplication)
    auto sprite = TextureFunction::GetTexture2dToSprite(texture);
    auto* shown = engine::GameObject::Create("Shown")->AddComponent<engine::SpriteRenderer>();
    shown->SetSprite(sprite);
    camera->SetOrthographicSize(0.32f);
    camera->SetBackgroundColor({1, 1, 1, 1});
    engine::PixelBuffer frame = Frame();
    // Half blue over white gives 127 in red and green and full blue. Had the colour been
    // multiplied by alpha twice, blue would be about 191, far outside the tolerance of 6.
    EXPECT_TRUE(doll_fixture::NearPixel(frame.At(310, 552), {127, 127, 255, 255}, 6));
    // An alpha of 0.5 is 127.5 of 255, stored as 128.
    EXPECT_EQ(texture->AlphaAt(16, 16), 128);

    EXPECT_EQ(TextureFunction::GetTextureFromRender(*target, 0), nullptr);
    EXPECT_TRUE(LoggedError("not positive"));
}

} // namespace
