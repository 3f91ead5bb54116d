#include "UiTestScene.h"
#include "engine/render/Painter.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <cstdlib>

using namespace engine;

namespace {

using ImageTest = UiTestScene;

// A 60×60 frame with 20-pixel borders: each corner, edge and the middle a
// colour of its own, a soft see-through outer ring.
std::shared_ptr<Sprite> Frame(uint8_t shade) {
    PixelBuffer pixels(60, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            int col = x < 20 ? 0 : x < 40 ? 1 : 2, row = y < 20 ? 0 : y < 40 ? 1 : 2;
            uint8_t a = (x < 2 || y < 2 || x > 57 || y > 57) ? 120 : 255;
            pixels.Set(x, y, {uint8_t(col * 110 + 10), uint8_t(row * 110 + 10), shade, a});
        }
    return Sprite::Create(Texture::FromPixels(pixels, "frame"), {0, 0, 60, 60}, {0.5f, 0.5f}, 100,
                          {20, 20, 20, 20});
}

std::optional<PixelBuffer> DrawnScreen() {
    RenderSystem::Invalidate();
    FrameLoop::Step(1.0 / 60);
    return RenderDevice::ReadPixels();
}

// A sliced image may be drawn from a picture composed once per sprite and
// size (GL) or piece by piece (software); either way it must look as its nine
// pieces drawn straight onto the screen, and follow sprite and size changes.
// The frame sits on whole picture pixels: at half-pixel places the composed
// picture is snapped to the pixel grid while the pieces are filtered.
TEST_F(ImageTest, ASlicedFrameLooksLikeItsNinePiecesWhateverItsSpriteAndSize) {
    struct Case {
        Vector2 size; // reference units
        uint8_t shade;
    };
    Image* image = Panel("Frame", {-99, 300}, {300, 200}, {0.8f, 0.9f, 1, 0.9f});
    image->SetType(ImageType::Sliced);
    std::shared_ptr<Sprite> frames[2] = {Frame(40), Frame(200)};
    for (Case c : {Case{{300, 200}, 40}, Case{{300, 200}, 200}, Case{{502, 132}, 200},
                   Case{{300, 200}, 40}}) {
        SCOPED_TRACE(testing::Message()
                     << c.size.x << "x" << c.size.y << " shade " << int(c.shade));
        image->SetSprite(frames[c.shade == 40 ? 0 : 1]);
        image->rectTransform().SetSizeDelta(c.size);
        std::optional<PixelBuffer> shown = DrawnScreen();
        ASSERT_TRUE(shown.has_value());

        // the same frame in nine pieces onto a cleared picture
        image->gameObject().SetActive(false);
        std::optional<PixelBuffer> reference = DrawnScreen();
        image->gameObject().SetActive(true);
        ASSERT_TRUE(reference.has_value());
        {
            SDL_Renderer* r = RenderDevice::renderer();
            SDL_SetRenderTarget(r, RenderDevice::screenTarget());
            float h = float(RenderDevice::height());
            Painter painter(r, RenderDevice::width(), RenderDevice::height(), {1, 0, 0, -1, 0, h});
            const Sprite& s = *image->sprite();
            painter.DrawSliced(*s.texture(), s.textureRect(), s.border(), 1.0f,
                               image->rectTransform().rect(),
                               image->transform().localToWorldMatrix(), image->drawColor());
        }
        reference = RenderDevice::ReadPixels();
        ASSERT_TRUE(reference.has_value());

        Rect area = image->rectTransform().ScreenRect();
        int off = 0, painted = 0, worst = 0;
        for (int y = int(area.y) - 2; y < int(area.yMax()) + 2; ++y)
            for (int x = int(area.x) - 2; x < int(area.xMax()) + 2; ++x) {
                Color32 a = shown->At(x, y), b = reference->At(x, y);
                int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                worst = std::max(worst, d);
                off += d > 8;
                painted += b.r > 0 || b.g > 0 || b.b > 0;
            }
        EXPECT_GT(painted, int(area.width * area.height * 0.9f));
        EXPECT_LT(off, painted / 50) << off << " pixels differ, the worst by " << worst;
        EXPECT_LT(worst, 100);
    }
}

} // namespace
