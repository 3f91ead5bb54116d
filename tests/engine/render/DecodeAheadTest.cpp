#include "engine/render/DecodePool.h"
#include "engine/render/Painter.h"
#include "engine/render/PngDecode.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestScene.h"

#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

using namespace engine;

namespace {

// How a test picture is written: its colour type, bits, filter, interlace.
struct PngForm {
    const char* name;
    int colourType;
    int depth;
    int filters; // PNG_FILTER_* (libpng picks per row among them)
    bool interlaced;
};

// Pixels with every kind of alpha a layer has: clear, opaque and between.
PixelBuffer Noise(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    PixelBuffer p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned v = random();
            const uint8_t kinds[4] = {0, 255, static_cast<uint8_t>(v >> 24), 255};
            p.Set(x, y,
                  {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                   static_cast<uint8_t>(v >> 16), kinds[(v >> 12) % 4]});
        }
    return p;
}

// Flat areas and steps, as drawn art has: neighbours often equal, so every
// branch of the row filters' predictors is met.
PixelBuffer Shapes(int w, int h) {
    PixelBuffer p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.Set(x, y,
                  {static_cast<uint8_t>(x / 4 * 16), static_cast<uint8_t>(y / 3 * 20),
                   static_cast<uint8_t>(128 + 8 * x - 8 * y), // up-left between left and up
                   static_cast<uint8_t>(x < w / 3       ? 0
                                        : x < 2 * w / 3 ? 255
                                                        : y * 11)});
    return p;
}

// Writes `p` in the given form with libpng (grey forms take the red
// channel, forms without alpha drop it, the palette form maps each pixel to
// one of 16 colours with a transparency table).
void WritePng(const std::filesystem::path& file, const PixelBuffer& p, const PngForm& form) {
    FILE* out = std::fopen(file.string().c_str(), "wb");
    ASSERT_NE(out, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    ASSERT_FALSE(setjmp(png_jmpbuf(png)));
    png_init_io(png, out);
    png_set_IHDR(png, info, p.width(), p.height(), form.depth, form.colourType,
                 form.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, form.filters);
    std::vector<png_color> palette(16);
    std::vector<png_byte> alphas(16);
    for (int i = 0; i < 16; ++i) {
        palette[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 16),
                      static_cast<png_byte>(i * 7)};
        alphas[i] = static_cast<png_byte>(i * 17);
    }
    if (form.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette.data(), 16);
        png_set_tRNS(png, info, alphas.data(), 16, nullptr);
    }
    png_write_info(png, info);
    const int channels = form.colourType == PNG_COLOR_TYPE_RGBA         ? 4
                         : form.colourType == PNG_COLOR_TYPE_RGB        ? 3
                         : form.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                        : 1;
    const int bytes = form.depth / 8;
    std::vector<std::vector<png_byte>> rows(p.height(),
                                            std::vector<png_byte>(p.width() * channels * bytes));
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            Color32 c = p.At(x, y);
            png_byte v[4] = {c.r, c.g, c.b, c.a};
            if (form.colourType == PNG_COLOR_TYPE_PALETTE)
                v[0] = static_cast<png_byte>((c.r ^ c.a) % 16);
            else if (form.colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
                v[1] = c.a;
            for (int k = 0; k < channels; ++k)
                for (int b = 0; b < bytes; ++b) // 16 bits: the byte twice, high first
                    rows[y][(x * channels + k) * bytes + b] =
                        static_cast<png_byte>(b == 0 ? v[k] : v[k] ^ 0x5a);
        }
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

// The half-size rule written plainly: each pixel the alpha-weighted mean of
// its four (an odd last row or column its own neighbour).
PixelBuffer HalfByTheRule(const PixelBuffer& p) {
    PixelBuffer out((p.width() + 1) / 2, (p.height() + 1) / 2);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const int x1 = std::min(2 * x + 1, p.width() - 1),
                      y1 = std::min(2 * y + 1, p.height() - 1);
            const Color32 q[4] = {p.At(2 * x, 2 * y), p.At(x1, 2 * y), p.At(2 * x, y1),
                                  p.At(x1, y1)};
            unsigned a = 0, sum[3] = {0, 0, 0};
            for (const Color32& c : q) {
                a += c.a;
                sum[0] += c.r * c.a;
                sum[1] += c.g * c.a;
                sum[2] += c.b * c.a;
            }
            auto mean = [&](unsigned s) { return static_cast<uint8_t>(a ? (s + a / 2) / a : 0); };
            out.Set(x, y,
                    {mean(sum[0]), mean(sum[1]), mean(sum[2]), static_cast<uint8_t>((a + 2) / 4)});
        }
    return out;
}

bool SamePixels(const PixelBuffer& a, const PixelBuffer& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + a.pitch() * a.height(), b.data());
}

const PngForm kForms[] = {
    {"rgba_unfiltered", PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_NONE, false},
    {"rgba_sub", PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_SUB, false},
    {"rgba_up", PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_UP, false},
    {"rgba_average", PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_AVG, false},
    {"rgba_paeth", PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_PAETH, false},
    {"rgba_any_filter", PNG_COLOR_TYPE_RGBA, 8, PNG_ALL_FILTERS, false},
    {"rgb_any_filter", PNG_COLOR_TYPE_RGB, 8, PNG_ALL_FILTERS, false},
    {"rgba_interlaced", PNG_COLOR_TYPE_RGBA, 8, PNG_ALL_FILTERS, true},
    {"rgba_16_bits", PNG_COLOR_TYPE_RGBA, 16, PNG_ALL_FILTERS, false},
    {"palette_with_alpha", PNG_COLOR_TYPE_PALETTE, 8, PNG_FILTER_NONE, false},
    {"grey", PNG_COLOR_TYPE_GRAY, 8, PNG_ALL_FILTERS, false},
    {"grey_alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_ALL_FILTERS, false},
};

class DecodeAheadTest : public RenderTestScene {
protected:
    void TearDown() override {
        DecodePool::SetInline(false);
        Texture::SetBudgetBytes(0);
        RenderTestScene::TearDown();
    }
    std::filesystem::path Write(const std::string& name, const PixelBuffer& p,
                                const PngForm& form = kForms[5]) {
        auto file = dir.path() / (name + ".png");
        WritePng(file, p, form);
        return file;
    }
    // Draws each texture at `scale` side by side over black and reads the
    // picture back (blending included, so a missing or wrong layer shows).
    PixelBuffer DrawAll(const std::vector<std::shared_ptr<Texture>>& textures, float scale,
                        bool sideBySide = true) {
        SDL_Renderer* r = RenderDevice::renderer();
        SDL_SetRenderTarget(r, RenderDevice::screenTarget());
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        Painter painter(r, 100, 100, {1, 0, 0, -1, 0, 100});
        float x = 0;
        for (const auto& t : textures) {
            const float w = t->width() * scale, h = t->height() * scale;
            painter.DrawTexture(*t, {0, 0, float(t->width()), float(t->height())},
                                {x, 100 - h, w, h}, Matrix2D{}, Color::White());
            x += sideBySide ? w : 0;
        }
        auto shown = RenderDevice::ReadPixels();
        EXPECT_TRUE(shown);
        return shown ? *shown : PixelBuffer();
    }
    testing_support::TempDir dir;
};

TEST_F(DecodeAheadTest, EveryPngFormGivesThePixelsSdlImageReadsAndTheHalfByTheRule) {
    const PixelBuffer sources[] = {Noise(37, 23, 7), Shapes(37, 23)};
    for (const PixelBuffer& source : sources)
        for (const PngForm& form : kForms) {
            SCOPED_TRACE(form.name);
            auto file = Write(form.name, source, form);
            // SDL_image's reading: what textures showed before the engine
            // decoded them itself
            auto reference = PixelBuffer::LoadPng(file);
            ASSERT_TRUE(reference);
            std::string error;
            auto whole = DecodePngFile(file, 37, 23, false, error);
            ASSERT_TRUE(whole) << error;
            EXPECT_TRUE(SamePixels(*whole, *reference));
            auto half = DecodePngFile(file, 37, 23, true, error);
            ASSERT_TRUE(half) << error;
            EXPECT_EQ(half->width(), 19);
            EXPECT_EQ(half->height(), 12);
            EXPECT_TRUE(SamePixels(*half, HalfByTheRule(*reference)));
        }
}

TEST_F(DecodeAheadTest, ADamagedOrResizedFileIsRefusedWithAReason) {
    auto file = Write("good", Noise(16, 16, 3));
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    struct Case {
        const char* name;
        std::vector<char> content;
        int w, h;
    };
    std::vector<char> flipped = bytes, cut = bytes;
    flipped[bytes.size() / 2] ^= 0x40; // inside the pixels: the checksum no longer holds
    cut.resize(bytes.size() / 2);
    const Case cases[] = {
        {"a byte of the pixels changed", flipped, 16, 16},
        {"cut short", cut, 16, 16},
        {"not the size it had at load", bytes, 16, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto damaged = dir.path() / "damaged.png";
        std::ofstream(damaged, std::ios::binary).write(c.content.data(), c.content.size());
        std::string error;
        EXPECT_FALSE(DecodePngFile(damaged, c.w, c.h, false, error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(DecodePngFile(damaged, c.w, c.h, true, error));
    }
}

TEST_F(DecodeAheadTest, WorkerThreadsDecodeTheSamePixelsAsTheCallingThread) {
    // Real threads; many jobs so several run at once, some taken back by the
    // caller before a worker starts them.
    DecodePool::SetInline(false);
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < 24; ++i)
        files.push_back(Write("w" + std::to_string(i), Noise(40 + i, 30, 100 + i)));
    std::vector<std::shared_ptr<DecodeJob>> jobs;
    for (size_t i = 0; i < files.size(); ++i) {
        jobs.push_back(std::make_shared<DecodeJob>(files[i], 40 + int(i), 30, i % 2 == 1));
        DecodePool::Submit(jobs.back());
    }
    for (size_t i = 0; i < jobs.size(); ++i) {
        DecodePool::Finish(*jobs[i]);
        ASSERT_TRUE(jobs[i]->done());
        std::string error;
        auto here = DecodePngFile(files[i], 40 + int(i), 30, i % 2 == 1, error);
        ASSERT_TRUE(jobs[i]->pixels && here) << jobs[i]->error << error;
        EXPECT_TRUE(SamePixels(jobs[i]->pixels->ToPixelBuffer(), *here)) << i;
    }
    EXPECT_GE(DecodePool::workerCount(), 1);
    EXPECT_LE(DecodePool::workerCount(), DecodePool::kMaxWorkers);
}

TEST_F(DecodeAheadTest, APictureAskedAheadIsDrawnWholeWhetherItsDecodeIsDoneOrNot) {
    // The same pictures drawn after an inline decode and straight after
    // asking them ahead on the workers (the draw waits for, or takes over,
    // each decode): the same picture on the screen.
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < 6; ++i)
        files.push_back(Write("d" + std::to_string(i), Noise(16, 40 + 4 * i, 50 + i)));
    auto load = [&] {
        std::vector<std::shared_ptr<Texture>> textures;
        for (size_t i = 0; i < files.size(); ++i)
            textures.push_back(Texture::LoadFromFile(files[i], "d" + std::to_string(i)));
        return textures;
    };
    DecodePool::SetInline(true);
    auto first = load();
    const PixelBuffer expected = DrawAll(first, 1);
    first.clear();
    DecodePool::SetInline(false);
    for (int round = 0; round < 3; ++round) {
        auto textures = load();
        for (auto& t : textures) {
            ASSERT_FALSE(t->resident());
            EXPECT_TRUE(t->DecodeAhead());
            EXPECT_TRUE(t->decodingAhead());
        }
        EXPECT_TRUE(SamePixels(DrawAll(textures, 1), expected)) << "round " << round;
        for (auto& t : textures) {
            EXPECT_TRUE(t->resident());
            EXPECT_FALSE(t->decodingAhead()) << "the draw took the decode";
            EXPECT_EQ(t->decodeCount(), 1);
        }
        EXPECT_EQ(Texture::aheadBytes(), 0u);
    }
}

TEST_F(DecodeAheadTest, TheFramesAheadPassKnowsTheDrawnSizeSoEachLayerDecodesOnce) {
    // Layers drawn at a quarter of their size: asked ahead at half size, so
    // the draw takes that decode instead of making another.
    DecodePool::SetInline(true);
    std::vector<std::shared_ptr<Texture>> textures;
    for (int i = 0; i < 3; ++i) {
        auto t = Texture::LoadFromFile(Write("l" + std::to_string(i), Noise(160, 160, i)),
                                       "l" + std::to_string(i));
        auto* go = GameObject::Create("layer");
        auto* r = go->AddComponent<SpriteRenderer>();
        // 160 pixels over 0.4 units of the 100-pixel-per-unit camera: 40 pixels
        r->SetSprite(Sprite::Create(t, {0, 0, 160, 160}, {0.5f, 0.5f}, 400));
        go->transform().SetLocalPosition({-0.3f + 0.3f * i, 0, 0});
        textures.push_back(t);
    }
    Frame();
    for (auto& t : textures) {
        EXPECT_EQ(t->decodeCount(), 1);
        EXPECT_EQ(t->storageScale(), 0.5f);
        EXPECT_TRUE(t->resident());
    }
}

TEST_F(DecodeAheadTest, AReleasedPictureAskedAheadAgainIsDecodedAgainAndDrawn) {
    DecodePool::SetInline(false);
    auto t = Texture::LoadFromFile(Write("r", Noise(30, 20, 9)), "r");
    ASSERT_TRUE(t->DecodeAhead());
    const PixelBuffer first = DrawAll({t}, 1);
    ASSERT_TRUE(t->resident());
    EXPECT_FALSE(t->DecodeAhead()) << "the renderer holds it: nothing to decode";
    // a frame that does not draw it, over a budget of one byte, lets it go
    Texture::SetBudgetBytes(1);
    Texture::BeginDrawnFrame();
    Texture::TrimToBudget();
    ASSERT_FALSE(t->resident());
    Texture::SetBudgetBytes(0);
    ASSERT_TRUE(t->DecodeAhead());
    EXPECT_TRUE(SamePixels(DrawAll({t}, 1), first));
    EXPECT_EQ(t->decodeCount(), 2);
}

TEST_F(DecodeAheadTest, DecodesAheadKeepWithinTheBudgetAndOffScreenPicturesGoFirst) {
    DecodePool::SetInline(true);
    // 64×64 pictures of 16 KB; a budget of 100 KB: at most 50 KB ahead.
    Texture::SetBudgetBytes(100 * 1024);
    std::vector<std::shared_ptr<Texture>> shown, ahead;
    for (int i = 0; i < 4; ++i)
        shown.push_back(
            Texture::LoadFromFile(Write("s" + std::to_string(i), Noise(64, 64, i)), "s"));
    for (int i = 0; i < 5; ++i)
        ahead.push_back(
            Texture::LoadFromFile(Write("a" + std::to_string(i), Noise(64, 64, 20 + i)), "a"));
    Texture::BeginDrawnFrame();
    DrawAll(shown, 0.6f, false); // shown larger than half: kept whole
    int accepted = 0;
    for (auto& t : ahead)
        accepted += t->DecodeAhead() ? 1 : 0;
    EXPECT_EQ(accepted, 3) << "three of 16 KB fit in half the budget, the fourth does not";
    EXPECT_LE(Texture::aheadBytes(), Texture::budgetBytes() / 2);
    EXPECT_FALSE(ahead[3]->decodingAhead());
    // Over the budget (4 × 16 KB shown + 48 KB ahead): the pictures not drawn in
    // the next frame go first; the decodes asked ahead stay.
    Texture::BeginDrawnFrame();
    DrawAll({shown[0]}, 0.6f);
    Texture::TrimToBudget();
    EXPECT_LE(Texture::budgetedBytes() + Texture::aheadBytes(), Texture::budgetBytes());
    EXPECT_TRUE(shown[0]->resident()) << "drawn in this frame";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ahead[i]->decodingAhead()) << i;
    // With nothing left to release, the oldest decodes asked ahead go.
    Texture::SetBudgetBytes(40 * 1024);
    Texture::BeginDrawnFrame();
    DrawAll({shown[0]}, 0.6f);
    Texture::TrimToBudget();
    EXPECT_LE(Texture::budgetedBytes() + Texture::aheadBytes(), Texture::budgetBytes());
    EXPECT_FALSE(ahead[0]->decodingAhead());
    EXPECT_TRUE(ahead[2]->decodingAhead());
    // One never drawn is let go after a while of drawn frames.
    Texture::SetBudgetBytes(0);
    for (uint64_t f = 0; f <= Texture::kAheadFrames; ++f) {
        Texture::BeginDrawnFrame();
        Texture::TrimToBudget();
    }
    EXPECT_FALSE(ahead[2]->decodingAhead());
    EXPECT_EQ(Texture::aheadBytes(), 0u);
    // A picture held only by its decode ahead is freed with it.
    std::weak_ptr<Texture> loose = ahead[4];
    ASSERT_TRUE(ahead[4]->DecodeAhead());
    ahead[4].reset();
    EXPECT_FALSE(loose.expired()) << "held while decoding ahead";
    for (uint64_t f = 0; f <= Texture::kAheadFrames; ++f) {
        Texture::BeginDrawnFrame();
        Texture::TrimToBudget();
    }
    EXPECT_TRUE(loose.expired());
}

TEST_F(DecodeAheadTest, QuittingOrClosingTheDeviceWithDecodesPendingLeavesNothingBehind) {
    DecodePool::SetInline(false);
    std::vector<std::weak_ptr<Texture>> watched;
    {
        std::vector<std::shared_ptr<Texture>> textures;
        for (int i = 0; i < 16; ++i) {
            auto t = Texture::LoadFromFile(Write("q" + std::to_string(i), Noise(80, 80, i)), "q");
            ASSERT_TRUE(t->DecodeAhead());
            watched.push_back(t);
            textures.push_back(t);
        }
    }                       // the screen that asked for them is gone; the decodes still hold them
    DecodePool::Shutdown(); // workers stop mid-queue
    Texture::DeviceClosing();
    for (auto& w : watched)
        EXPECT_TRUE(w.expired());
    EXPECT_EQ(Texture::aheadBytes(), 0u);
    // the pool starts again for the next screen
    auto again = Texture::LoadFromFile(Write("again", Noise(20, 20, 1)), "again");
    ASSERT_TRUE(again->DecodeAhead());
    EXPECT_NE(again->Handle(), nullptr);
    // a job left queued when the workers stopped is decoded by whoever needs it
    auto job = std::make_shared<DecodeJob>(dir.path() / "q0.png", 80, 80, false);
    DecodePool::Submit(job);
    DecodePool::Shutdown();
    DecodePool::Finish(*job);
    EXPECT_TRUE(job->done());
    EXPECT_TRUE(job->pixels);
}

} // namespace

namespace {

TEST_F(DecodeAheadTest, SpareDecodePagesGoBackOnceDecodesStop) {
    DecodePool::SetInline(true);
    auto a = Texture::LoadFromFile(Write("p0", Noise(200, 100, 1)), "p0");
    auto b = Texture::LoadFromFile(Write("p1", Noise(200, 100, 2)), "p1");
    auto frames = [](uint64_t n) {
        for (uint64_t f = 0; f < n; ++f) {
            Texture::BeginDrawnFrame();
            Texture::TrimToBudget();
        }
    };
    DrawAll({a}, 0.4f);
    Texture::TrimToBudget();
    EXPECT_GT(PageBuffer::cachedBytes(), 0u) << "the decode's rows are kept for the next one";
    frames(Texture::kSparePagesFrames - 1);
    DrawAll({b}, 0.4f); // another picture comes before they went back
    Texture::TrimToBudget();
    frames(Texture::kSparePagesFrames - 1);
    EXPECT_GT(PageBuffer::cachedBytes(), 0u);
    frames(2);
    EXPECT_EQ(PageBuffer::cachedBytes(), 0u) << "no decode for a while: given back";
}

} // namespace
