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
        ASSERT_TRUE(RenderDevice::EnsureHeadless(64, 96));
    }
    void TearDown() override {
        Texture::SetBudgetBytes(0);
        EngineTest::TearDown();
    }
    // A PNG whose pixel (x, y) has alpha (x + y * w) % 256.
    std::filesystem::path Png(const std::string& name, int w, int h) {
        PixelBuffer p(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                p.Set(x, y, {200, 100, 50, static_cast<uint8_t>((x + y * w) % 256)});
        auto file = dir.path() / (name + ".png");
        EXPECT_TRUE(p.SavePng(file));
        return file;
    }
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
    EXPECT_EQ(t->AlphaAt(19, 9), (19 + 9 * 20) % 256);
    EXPECT_EQ(t->AlphaAt(20, 0), 0) << "outside";
}

TEST_F(TextureTest, MadePixelsAreDroppedAfterUploadAndReadBackExactly) {
    PixelBuffer p(6, 4);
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
    for (int i = 0; i < 64; ++i)
        p.Set(i % 8, i / 8, {static_cast<uint8_t>(i * 3), 40, 80, static_cast<uint8_t>(i * 4)});
    auto t = Texture::FromPixels(p, "made");
    ASSERT_NE(t->Handle(), nullptr);
    ASSERT_FALSE(t->holdsPixels());
    RendererChoice other = RenderDevice::isGL() ? RendererChoice::Software : RendererChoice::GL;
    bool gl = RenderDevice::isGL();
    ASSERT_TRUE(RenderDevice::EnsureHeadless(64, 96, other));
    EXPECT_FALSE(t->resident());
    ASSERT_NE(t->Handle(), nullptr) << "uploaded again to the new device";
    for (int i = 0; i < 64; i += 5)
        EXPECT_EQ(t->AlphaAt(i % 8, i / 8), i * 4) << i;
    ASSERT_TRUE(
        RenderDevice::EnsureHeadless(64, 96, gl ? RendererChoice::GL : RendererChoice::Software));
}

TEST_F(TextureTest, OverTheBudgetTheLeastRecentlyDrawnPicturesOffScreenGoFirst) {
    // three 32×32 pictures (4 KB each) under a budget of two
    auto a = Texture::LoadFromFile(Png("a", 32, 32), "a");
    auto b = Texture::LoadFromFile(Png("b", 32, 32), "b");
    auto c = Texture::LoadFromFile(Png("c", 32, 32), "c");
    const size_t before = Texture::budgetedBytes();
    Texture::SetBudgetBytes(before + 2 * 32 * 32 * 4);
    auto frame = [](std::initializer_list<Texture*> drawn) {
        Texture::BeginDrawnFrame();
        for (Texture* t : drawn)
            t->Handle();
        Texture::TrimToBudget();
    };
    frame({a.get()});
    frame({b.get()});
    EXPECT_TRUE(a->resident() && b->resident());
    frame({c.get()});
    EXPECT_FALSE(a->resident()) << "the oldest goes";
    EXPECT_TRUE(b->resident() && c->resident());
    frame({a.get()});
    EXPECT_EQ(a->decodeCount(), 2) << "needed again: decoded again";
    EXPECT_FALSE(b->resident());
    EXPECT_TRUE(c->resident());
    // what is on screen in this frame stays, even over the budget
    frame({a.get(), b.get(), c.get()});
    EXPECT_TRUE(a->resident() && b->resident() && c->resident());
    // and a picture that is let go no longer counts
    c.reset();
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
    auto small = Texture::LoadFromFile(Png("small", 127, 192), "small"); // not twice wide
    const size_t before = Texture::residentBytes();
    ASSERT_NE(big->Handle(), nullptr);
    EXPECT_EQ(big->storageScale(), 0.5f);
    EXPECT_EQ(big->width(), 128) << "sprites still see the picture's own size";
    EXPECT_EQ(Texture::residentBytes() - before, size_t(64 * 96 * 4));
    ASSERT_NE(small->Handle(), nullptr);
    EXPECT_EQ(small->storageScale(), 1.0f);
    // the right half of the picture, by its own pixels, fills the screen blue
    SDL_Renderer* r = RenderDevice::renderer();
    SDL_SetRenderTarget(r, RenderDevice::screenTarget());
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    Painter painter(r, 64, 96, {1, 0, 0, -1, 0, 96});
    painter.DrawTexture(*big, {64, 0, 64, 192}, {0, 0, 64, 96}, Matrix2D{}, Color::White());
    auto shown = RenderDevice::ReadPixels();
    ASSERT_TRUE(shown);
    for (Vector2 at : {Vector2{2, 2}, Vector2{32, 48}, Vector2{61, 93}})
        EXPECT_EQ(shown->At(int(at.x), int(at.y)), (Color32{0, 0, 255, 255}))
            << at.x << "," << at.y;
}

TEST_F(TextureTest, AFileThatIsNotAPngIsRefusedWithAMessage) {
    auto file = dir.path() / "text.png";
    std::ofstream(file) << "not a picture at all, but long enough to read a header";
    EXPECT_EQ(Texture::LoadFromFile(file, "text"), nullptr);
    EXPECT_TRUE(LoggedError("text.png"));
    EXPECT_EQ(Texture::LoadFromFile(dir.path() / "missing.png", "missing"), nullptr);
}

} // namespace
