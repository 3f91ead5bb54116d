/*
 * Follows a Texture through its life: sized at load, decoded or uploaded on the first Handle(),
 * stripped of its own pixels, read back for AlphaAt and evicted when over budget. Later tests
 * check when a picture is stored at half size while width() and source rectangles stay in its own
 * pixels. The device, the byte budget and the byte totals are shared by all textures, so tests
 * measure totals against a starting value and put back what they change.
 */
#include "engine/render/Texture.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderDevice.h"
#include "support/EngineTest.h"

#include <SDL.h>

#include <fstream>

using namespace engine;

namespace {

class TextureTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The size matters to the half-size test, whose 128×192 picture is exactly twice this
        // screen.
        ASSERT_TRUE(RenderDevice::EnsureHeadless(64, 96));
    }
    void TearDown() override {
        // The budget is static and would otherwise carry over into the next test.
        Texture::SetBudgetBytes(0);
        EngineTest::TearDown();
    }
    // A PNG whose pixel (x, y) has alpha (x + y * w) % 256.
    std::filesystem::path Png(const std::string& name, int w, int h) {
        // The alpha names the pixel's position, so a misplaced read shows up: in a 20 wide picture
        // (3, 2) has 3 + 2 * 20 = 43.
        PixelBuffer p(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                p.Set(x, y, {200, 100, 50, static_cast<uint8_t>((x + y * w) % 256)});
        auto file = dir.path() / (name + ".png");
        EXPECT_TRUE(p.SavePng(file));
        return file;
    }
    // Files are decoded at the first Handle() and again after eviction, so they must stay on disk
    // for the whole test; as a member the folder does.
    testing_support::TempDir dir;
};

TEST_F(TextureTest, APngIsDecodedWhenFirstDrawnAndKeepsOnlyTheRenderersCopy) {
    auto t = Texture::LoadFromFile(Png("a", 20, 10), "a");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 20);
    EXPECT_EQ(t->height(), 10);
    EXPECT_EQ(t->decodeCount(), 0) << "loading reads the size only";
    EXPECT_FALSE(t->resident());
    ASSERT_NE(t->Handle(), nullptr);
    EXPECT_EQ(t->decodeCount(), 1);
    EXPECT_TRUE(t->resident());
    EXPECT_FALSE(t->holdsPixels());
    ASSERT_NE(t->Handle(), nullptr);
    EXPECT_EQ(t->decodeCount(), 1) << "drawn again from the renderer's copy";
    // a hit test reads the pixels back once and keeps them
    EXPECT_EQ(t->AlphaAt(3, 2), 43);
    EXPECT_TRUE(t->holdsPixels());
    // The far corner, 19 + 180 = 199, is answered from the pixels kept by the read above.
    EXPECT_EQ(t->AlphaAt(19, 9), (19 + 9 * 20) % 256);
    // One past the right edge must not wrap to the next row, where (0, 1) has alpha 20.
    EXPECT_EQ(t->AlphaAt(20, 0), 0) << "outside";
}

TEST_F(TextureTest, MadePixelsAreDroppedAfterUploadAndReadBackExactly) {
    PixelBuffer p(6, 4);
    // The alphas include both extremes and their neighbours 1 and 254, so a readback that rounds
    // or blends would be caught. Each row starts one colour further on, which also exposes swapped
    // rows.
    const Color32 colours[] = {{0, 0, 0, 0},     {255, 255, 255, 1}, {10, 200, 30, 128},
                               {255, 0, 0, 255}, {1, 2, 3, 254},     {90, 90, 90, 17}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            p.Set(x, y, colours[(x + y) % 6]);
    auto t = Texture::FromPixels(p, "made");
    EXPECT_TRUE(t->holdsPixels()) << "held until the first upload";
    ASSERT_NE(t->Handle(), nullptr);
    EXPECT_FALSE(t->holdsPixels());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(t->AlphaAt(x, y), colours[(x + y) % 6].a) << x << "," << y;
}

TEST_F(TextureTest, MadePixelsSurviveADeviceChange) {
    PixelBuffer p(8, 8);
    // With i up to 63 the products reach 189 and 252, so neither wraps in a byte.
    for (int i = 0; i < 64; ++i)
        p.Set(i % 8, i / 8, {static_cast<uint8_t>(i * 3), 40, 80, static_cast<uint8_t>(i * 4)});
    auto t = Texture::FromPixels(p, "made");
    ASSERT_NE(t->Handle(), nullptr);
    // From here the texture has neither its own pixels nor a file to decode, so its contents have
    // to be carried across the device change.
    ASSERT_FALSE(t->holdsPixels());
    RendererChoice other = RenderDevice::isGL() ? RendererChoice::Software : RendererChoice::GL;
    // Taken before the switch, because afterwards isGL() describes the new device.
    bool gl = RenderDevice::isGL();
    ASSERT_TRUE(RenderDevice::EnsureHeadless(64, 96, other));
    EXPECT_FALSE(t->resident());
    ASSERT_NE(t->Handle(), nullptr) << "uploaded again to the new device";
    for (int i = 0; i < 64; i += 5)
        EXPECT_EQ(t->AlphaAt(i % 8, i / 8), i * 4) << i;
    // Put the first kind of renderer back, since the device is shared with later tests.
    ASSERT_TRUE(
        RenderDevice::EnsureHeadless(64, 96, gl ? RendererChoice::GL : RendererChoice::Software));
}

TEST_F(TextureTest, OverTheBudgetTheLeastRecentlyDrawnPicturesOffScreenGoFirst) {
    // three 32×32 pictures (4 KB each) under a budget of two
    auto a = Texture::LoadFromFile(Png("a", 32, 32), "a");
    auto b = Texture::LoadFromFile(Png("b", 32, 32), "b");
    auto c = Texture::LoadFromFile(Png("c", 32, 32), "c");
    // None of the three is decoded yet, so this counts only what was there before them; the budget
    // then leaves room for 8192 bytes more.
    const size_t before = Texture::budgetedBytes();
    Texture::SetBudgetBytes(before + 2 * 32 * 32 * 4);
    // Handle() marks a picture as drawn in the current frame, so it has to fall between
    // BeginDrawnFrame and TrimToBudget; trimming spares the pictures marked in that frame.
    auto frame = [](std::initializer_list<Texture*> drawn) {
        Texture::BeginDrawnFrame();
        for (Texture* t : drawn)
            t->Handle();
        Texture::TrimToBudget();
    };
    frame({a.get()});
    frame({b.get()});
    // Two pictures fill the budget exactly, and reaching it evicts nothing.
    EXPECT_TRUE(a->resident() && b->resident());
    frame({c.get()});
    EXPECT_FALSE(a->resident()) << "the oldest goes";
    EXPECT_TRUE(b->resident() && c->resident());
    frame({a.get()});
    EXPECT_EQ(a->decodeCount(), 2) << "needed again: decoded again";
    // b was last drawn in the second frame and c in the third, so b is now the oldest.
    EXPECT_FALSE(b->resident());
    EXPECT_TRUE(c->resident());
    // what is on screen in this frame stays, even over the budget
    frame({a.get(), b.get(), c.get()});
    EXPECT_TRUE(a->resident() && b->resident() && c->resident());
    // and a picture that is let go no longer counts
    c.reset();
    // The last frame left 12288 bytes resident; releasing c takes off its 4096.
    EXPECT_EQ(Texture::budgetedBytes(), before + 2 * 32 * 32 * 4);
}

TEST_F(TextureTest, APictureTwiceTheScreensSizeIsKeptAtHalfAndDrawnWhole) {
    // 128×192 on the 64×96 picture: left half red, right half blue
    PixelBuffer p(128, 192);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 128; ++x)
            p.Set(x, y, x < 64 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255});
    auto file = dir.path() / "big.png";
    ASSERT_TRUE(p.SavePng(file));
    auto big = Texture::LoadFromFile(file, "big");
    // Twice the height is not enough: one column short of twice the width keeps it at full size.
    auto small = Texture::LoadFromFile(Png("small", 127, 192), "small"); // not twice wide
    const size_t before = Texture::residentBytes();
    ASSERT_NE(big->Handle(), nullptr);
    EXPECT_EQ(big->storageScale(), 0.5f);
    EXPECT_EQ(big->width(), 128) << "sprites still see the picture's own size";
    // The stored copy is 64×96, a quarter of the bytes of the full 128×192.
    EXPECT_EQ(Texture::residentBytes() - before, size_t(64 * 96 * 4));
    ASSERT_NE(small->Handle(), nullptr);
    EXPECT_EQ(small->storageScale(), 1.0f);
    // the right half of the picture, by its own pixels, fills the screen blue
    SDL_Renderer* r = RenderDevice::renderer();
    SDL_SetRenderTarget(r, RenderDevice::screenTarget());
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // The matrix turns y-up coordinates into rows counted downwards: y = 96 lands on row 0.
    Painter painter(r, 64, 96, {1, 0, 0, -1, 0, 96});
    // The source rectangle is in the picture's own pixels. Read as stored pixels, x = 64 would
    // already lie past the right edge of the half-size copy.
    painter.DrawTexture(*big, {64, 0, 64, 192}, {0, 0, 64, 96}, Matrix2D{}, Color::White());
    auto shown = RenderDevice::ReadPixels();
    ASSERT_TRUE(shown);
    for (Vector2 at : {Vector2{2, 2}, Vector2{32, 48}, Vector2{61, 93}})
        EXPECT_EQ(shown->At(int(at.x), int(at.y)), (Color32{0, 0, 255, 255}))
            << at.x << "," << at.y;
}

// Draws the whole picture at `scale` of its size into the screen's corner
// (over black) and reads the screen back.
std::optional<PixelBuffer> DrawAtScale(Texture& t, float scale) {
    SDL_Renderer* r = RenderDevice::renderer();
    SDL_SetRenderTarget(r, RenderDevice::screenTarget());
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    Painter painter(r, 64, 96, {1, 0, 0, -1, 0, 96});
    // Placing the rectangle at 96 - h makes its top touch row 0 after the flip. An 80×64 picture
    // at 0.5 spans y 64 to 96, which is rows 0 to 32; at full size its right 16 columns fall off
    // the screen.
    const float w = t.width() * scale, h = t.height() * scale;
    painter.DrawTexture(t, {0, 0, float(t.width()), float(t.height())}, {0, 96 - h, w, h},
                        Matrix2D{}, Color::White());
    return RenderDevice::ReadPixels();
}

TEST_F(TextureTest, APictureDrawnAtHalfItsSizeOrLessIsKeptAtHalfUntilDrawnLarger) {
    // columns alternately red and blue: each pair of them is purple at half size
    PixelBuffer p(80, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 80; ++x)
            p.Set(x, y, x % 2 ? Color32{0, 0, 255, 255} : Color32{255, 0, 0, 255});
    auto file = dir.path() / "stripes.png";
    ASSERT_TRUE(p.SavePng(file));
    auto t = Texture::LoadFromFile(file, "stripes");
    const size_t before = Texture::residentBytes();

    // Handle() is not called beforehand, so this draw causes the first decode and its size decides
    // the stored scale.
    auto half = DrawAtScale(*t, 0.5f);
    ASSERT_TRUE(half);
    EXPECT_EQ(t->storageScale(), 0.5f);
    EXPECT_EQ(t->decodeCount(), 1);
    EXPECT_EQ(Texture::residentBytes() - before, size_t(40 * 32 * 4));
    for (Vector2 at : {Vector2{1, 1}, Vector2{20, 16}, Vector2{38, 30}})
        EXPECT_EQ(half->At(int(at.x), int(at.y)), (Color32{128, 0, 128, 255}))
            << "the mean of a red and a blue pixel at " << at.x << "," << at.y;

    // shown at its full size: decoded again, every column its own again
    auto full = DrawAtScale(*t, 1.0f);
    ASSERT_TRUE(full);
    EXPECT_EQ(t->storageScale(), 1.0f);
    EXPECT_EQ(t->decodeCount(), 2);
    // The full copy replaces the half one: 20480 bytes in place of 5120, not the sum of both.
    EXPECT_EQ(Texture::residentBytes() - before, size_t(80 * 64 * 4));
    EXPECT_EQ(full->At(10, 10), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(full->At(11, 10), (Color32{0, 0, 255, 255}));
    // and it stays at full size when drawn small again
    DrawAtScale(*t, 0.5f);
    // Going back to half would cost a third decode.
    EXPECT_EQ(t->decodeCount(), 2);

    // an odd size keeps its last row and column; a small picture is left whole
    auto odd = Texture::LoadFromFile(Png("odd", 81, 65), "odd");
    auto tiny = Texture::LoadFromFile(Png("tiny", 20, 10), "tiny");
    const size_t beforeOdd = Texture::residentBytes();
    DrawAtScale(*odd, 0.5f);
    EXPECT_EQ(odd->storageScale(), 0.5f);
    // Halves round up: 81 becomes 41 and 65 becomes 33, so the last column and row are not lost.
    EXPECT_EQ(Texture::residentBytes() - beforeOdd, size_t(41 * 33 * 4));
    DrawAtScale(*tiny, 0.25f);
    // Even at a quarter of its size, 20×10 is too small to be halved.
    EXPECT_EQ(tiny->storageScale(), 1.0f);
}

TEST_F(TextureTest, AFileThatIsNotAPngIsRefusedWithAMessage) {
    auto file = dir.path() / "text.png";
    std::ofstream(file) << "not a picture at all, but long enough to read a header";
    // The refusal comes at load, where the size is read, and not at the first draw.
    EXPECT_EQ(Texture::LoadFromFile(file, "text"), nullptr);
    EXPECT_TRUE(LoggedError("text.png"));
    EXPECT_EQ(Texture::LoadFromFile(dir.path() / "missing.png", "missing"), nullptr);
}

} // namespace
