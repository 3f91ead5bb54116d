#include "engine/render/Texture.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/render/RenderChanges.h"
#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <png.h>
#include <vector>

#ifndef WENDLE_TEXTURE_BUDGET_MB
#define WENDLE_TEXTURE_BUDGET_MB 40
#endif

namespace engine {

// Every live texture, for the budget and for a device change.
struct TextureRegistry {
    std::vector<Texture*> all;
    size_t resident = 0, budgeted = 0;
    size_t budgetOverride = 0;
    uint64_t frame = 1;

    void Counted(const Texture& t, bool add) {
        size_t bytes = t.Bytes();
        resident = add ? resident + bytes : resident - bytes;
        if (!t.file.empty())
            budgeted = add ? budgeted + bytes : budgeted - bytes;
    }
};

namespace {

// Never destroyed: textures held by other statics outlive any static here.
TextureRegistry& R() {
    static auto* registry = new TextureRegistry;
    return *registry;
}

// Width and height from a PNG's header, without decoding it.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return false;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, head) || !std::equal(head + 12, head + 16, "IHDR"))
        return false;
    auto big = [&](int at) {
        return static_cast<uint32_t>(head[at]) << 24 | static_cast<uint32_t>(head[at + 1]) << 16 |
               static_cast<uint32_t>(head[at + 2]) << 8 | head[at + 3];
    };
    uint32_t w = big(16), h = big(20);
    if (w == 0 || h == 0 || w > 65535 || h > 65535)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The file's pixels as RGBA32; none (logged) when they cannot be read.
SDL_Surface* DecodeRgba(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) {
        Log::Error("[Texture] cannot read {}: {}", file.string(), IMG_GetError());
        return nullptr;
    }
    if (loaded->format->format == SDL_PIXELFORMAT_RGBA32)
        return loaded;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr)
        Log::Error("[Texture] cannot convert {}: {}", file.string(), SDL_GetError());
    return rgba;
}

// One row of the half-size picture from two rows of the file (the same row
// twice for an odd last one): each pixel the alpha-weighted mean of four. An
// odd last column is its own neighbour.
void HalveRows(const uint8_t* r0, const uint8_t* r1, uint8_t* o, int width) {
    const int half = (width + 1) / 2;
    for (int x = 0; x < half; ++x, o += 4) {
        const int right = 2 * x + 1 < width ? 2 * x + 1 : 2 * x;
        const uint8_t* p[4] = {r0 + 8 * x, r0 + 4 * right, r1 + 8 * x, r1 + 4 * right};
        unsigned a = p[0][3] + p[1][3] + p[2][3] + p[3][3];
        for (int c = 0; c < 3; ++c) {
            unsigned sum = 0;
            for (const uint8_t* q : p)
                sum += q[c] * q[3];
            o[c] = a ? static_cast<uint8_t>((sum + a / 2) / a) : 0;
        }
        o[3] = static_cast<uint8_t>((a + 2) / 4);
    }
}

SDL_Surface* HalfSurface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, (w + 1) / 2, (h + 1) / 2, 32, SDL_PIXELFORMAT_RGBA32);
}

// The file's pixels at half the size each way, decoded two rows at a time, so
// the picture never exists at its full size in memory (a 1242×2208
// background would take 11 MB for the moment of its upload). Pixels are read
// as IMG_Load reads them (RGBA, 8 bits a channel). None when the file is not
// a plain PNG this can stream (an interlaced one): the caller decodes it
// whole instead.
SDL_Surface* DecodeHalfRgba(const std::filesystem::path& file, int w, int h) {
    FILE* in = std::fopen(file.string().c_str(), "rb");
    if (in == nullptr)
        return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Changed after setjmp, so kept in memory for a longjmp back.
    SDL_Surface* volatile out = nullptr;
    uint8_t* volatile rows = nullptr;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        if (out)
            SDL_FreeSurface(out);
        out = nullptr;
    } else {
        png_init_io(png, in);
        png_read_info(png, info);
        png_uint_32 pw = 0, ph = 0;
        int depth = 0, type = 0, interlace = 0;
        png_get_IHDR(png, info, &pw, &ph, &depth, &type, &interlace, nullptr, nullptr);
        if (static_cast<int>(pw) == w && static_cast<int>(ph) == h &&
            interlace == PNG_INTERLACE_NONE) {
            // As SDL_image: palette and grey expanded, 16 bits cut to 8, alpha added.
            if (type == PNG_COLOR_TYPE_PALETTE)
                png_set_palette_to_rgb(png);
            if (type == PNG_COLOR_TYPE_GRAY && depth < 8)
                png_set_expand_gray_1_2_4_to_8(png);
            if (png_get_valid(png, info, PNG_INFO_tRNS))
                png_set_tRNS_to_alpha(png);
            if (depth == 16)
                png_set_strip_16(png);
            if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA)
                png_set_gray_to_rgb(png);
            png_set_filler(png, 0xff, PNG_FILLER_AFTER);
            png_read_update_info(png, info);
            if (png_get_rowbytes(png, info) == static_cast<size_t>(w) * 4) {
                out = HalfSurface(w, h);
                rows = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(w) * 8));
            }
            if (out && rows) {
                uint8_t* r0 = rows;
                uint8_t* r1 = rows + static_cast<size_t>(w) * 4;
                for (int y = 0; y < out->h; ++y) {
                    png_read_row(png, r0, nullptr);
                    const bool pair = 2 * y + 1 < h;
                    if (pair)
                        png_read_row(png, r1, nullptr);
                    HalveRows(r0, pair ? r1 : r0,
                              static_cast<uint8_t*>(out->pixels) + y * out->pitch, w);
                }
            } else if (out) {
                SDL_FreeSurface(out);
                out = nullptr;
            }
        }
    }
    std::free(rows);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    std::fclose(in);
    return out;
}

// The same from pixels decoded whole (the fallback for interlaced files).
SDL_Surface* Halve(SDL_Surface* s) {
    SDL_Surface* out = HalfSurface(s->w, s->h);
    if (out == nullptr)
        return nullptr;
    for (int y = 0; y < out->h; ++y) {
        const uint8_t* r0 = static_cast<const uint8_t*>(s->pixels) + (2 * y) * s->pitch;
        const uint8_t* r1 = 2 * y + 1 < s->h ? r0 + s->pitch : r0;
        HalveRows(r0, r1, static_cast<uint8_t*>(out->pixels) + y * out->pitch, s->w);
    }
    return out;
}

PixelBuffer CopyPixels(const uint8_t* data, int w, int h, int pitch) {
    PixelBuffer out(w, h);
    for (int y = 0; y < h; ++y)
        SDL_memcpy(out.data() + y * out.pitch(), data + y * pitch,
                   static_cast<size_t>(out.pitch()));
    return out;
}

// The renderer's copy drawn unchanged into a picture and read back.
std::optional<PixelBuffer> ReadBack(SDL_Texture* handle, int w, int h) {
    SDL_Renderer* r = RenderDevice::renderer();
    SDL_Texture* target =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (target == nullptr)
        return std::nullopt;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_Rect clip{};
    bool clipped = SDL_RenderIsClipEnabled(r);
    SDL_RenderGetClipRect(r, &clip);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
    SDL_GetTextureBlendMode(handle, &blend);
    SDL_GetTextureColorMod(handle, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(handle, &ca);
    SDL_SetRenderTarget(r, target);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(handle, 255, 255, 255);
    SDL_SetTextureAlphaMod(handle, 255);
    SDL_RenderCopy(r, handle, nullptr, nullptr);
    PixelBuffer out(w, h);
    int rc = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), out.pitch());
    SDL_SetTextureBlendMode(handle, blend);
    SDL_SetTextureColorMod(handle, cr, cg, cb);
    SDL_SetTextureAlphaMod(handle, ca);
    SDL_SetRenderTarget(r, previous);
    SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
    SDL_DestroyTexture(target);
    if (rc != 0)
        return std::nullopt;
    return out;
}

} // namespace

std::shared_ptr<Texture> Texture::LoadFromFile(const std::filesystem::path& file,
                                               std::string_view resourcePath) {
    int w = 0, h = 0;
    if (!ReadPngSize(file, w, h)) {
        Log::Error("[Texture.LoadFromFile] cannot read {}: not a PNG picture", file.string());
        return nullptr;
    }
    auto texture = std::shared_ptr<Texture>(new Texture(w, h, std::string(resourcePath)));
    texture->file = file;
    return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(const PixelBuffer& pixels, std::string name) {
    WENDLE_ASSERT(!pixels.empty(), "a texture needs at least one pixel");
    auto texture =
        std::shared_ptr<Texture>(new Texture(pixels.width(), pixels.height(), std::move(name)));
    texture->pixels = pixels;
    return texture;
}

Texture::Texture(int width, int height, std::string name)
    : w(width), h(height), textureName(std::move(name)) {
    R().all.push_back(this);
}

Texture::~Texture() {
    Release();
    auto& all = R().all;
    all.erase(std::find(all.begin(), all.end(), this));
}

bool Texture::resident() const {
    return handle && handleGeneration == RenderDevice::generation();
}

void Texture::Release() {
    if (handle == nullptr)
        return;
    if (handleGeneration == RenderDevice::generation() && RenderDevice::IsOpen()) {
        RenderDevice::DestroyTexture(handle);
    }
    handle = nullptr;
    R().Counted(*this, false);
}

SDL_Texture* Texture::Handle() {
    if (!RenderDevice::IsOpen())
        return nullptr;
    lastDrawn = R().frame;
    if (resident())
        return handle;
    Release(); // a copy on a closed device
    SDL_Surface* surface = nullptr;
    if (pixels) {
        surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels->data(), w, h, 32, pixels->pitch(),
                                                     SDL_PIXELFORMAT_RGBA32);
    } else if (!file.empty()) {
        ++decodes;
        const bool half = KeptAtHalf();
        if (half)
            surface = DecodeHalfRgba(file, w, h);
        if (surface == nullptr) {
            surface = DecodeRgba(file);
            if (surface && (surface->w != w || surface->h != h)) {
                Log::Error("[Texture.Handle] {} changed size since it was loaded", file.string());
                SDL_FreeSurface(surface);
                surface = nullptr;
            }
            if (surface && half) {
                SDL_Surface* smaller = Halve(surface);
                SDL_FreeSurface(surface);
                surface = smaller;
            }
        }
    }
    if (surface == nullptr)
        return nullptr;
    handle = SDL_CreateTextureFromSurface(RenderDevice::renderer(), surface);
    SDL_FreeSurface(surface);
    if (handle == nullptr) {
        Log::Error("[Texture.Handle] cannot upload '{}': {}", textureName, SDL_GetError());
        return nullptr;
    }
    handleGeneration = RenderDevice::generation();
    RenderDevice::TextureChanged(handle);
    SDL_QueryTexture(handle, nullptr, nullptr, &storedW, &storedH);
    halved = storedW < w;
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    R().Counted(*this, true);
    // The renderer's copy is now the only one.
    pixels.reset();
    return handle;
}

bool Texture::KeptAtHalf() const {
    if (file.empty() || w < 2 || h < 2)
        return false;
    if (w >= 2 * RenderDevice::width() && h >= 2 * RenderDevice::height())
        return true;
    return w * h >= kMinHalvedPixels && drawnScale > 0 && drawnScale <= kHalfScale;
}

void Texture::NoteDrawScale(float scale) {
    if (scale <= drawnScale)
        return;
    drawnScale = scale;
    // Shown larger than its half-size copy can: decoded again at full size
    // when next drawn (this draw).
    if (halved && resident() && !KeptAtHalf())
        Release();
}

bool Texture::LoadPixels() const {
    if (pixels)
        return true;
    if (!file.empty()) {
        SDL_Surface* s = DecodeRgba(file);
        if (s == nullptr)
            return false;
        if (s->w == w && s->h == h)
            pixels = CopyPixels(static_cast<const uint8_t*>(s->pixels), w, h, s->pitch);
        SDL_FreeSurface(s);
        return pixels.has_value();
    }
    if (resident())
        pixels = ReadBack(handle, w, h);
    return pixels.has_value();
}

uint8_t Texture::AlphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h || !LoadPixels())
        return 0;
    return pixels->data()[y * pixels->pitch() + x * 4 + 3];
}

void Texture::SetPixels(const PixelBuffer& replacement) {
    WENDLE_ASSERT(!replacement.empty(), "a texture needs at least one pixel");
    Release();
    file.clear();
    w = replacement.width();
    h = replacement.height();
    pixels = replacement;
    RenderChanges::Bump();
}

size_t Texture::residentBytes() {
    return R().resident;
}
size_t Texture::budgetedBytes() {
    return R().budgeted;
}
size_t Texture::budgetBytes() {
    return R().budgetOverride ? R().budgetOverride
                              : static_cast<size_t>(WENDLE_TEXTURE_BUDGET_MB) * 1024 * 1024;
}
void Texture::SetBudgetBytes(size_t bytes) {
    R().budgetOverride = bytes;
}

void Texture::BeginDrawnFrame() {
    ++R().frame;
}

void Texture::TrimToBudget() {
    TextureRegistry& r = R();
    const size_t budget = budgetBytes();
    if (r.budgeted <= budget)
        return;
    std::vector<Texture*> idle;
    for (Texture* t : r.all)
        if (!t->file.empty() && t->resident() && t->lastDrawn < r.frame)
            idle.push_back(t);
    std::sort(idle.begin(), idle.end(),
              [](const Texture* a, const Texture* b) { return a->lastDrawn < b->lastDrawn; });
    for (Texture* t : idle) {
        if (r.budgeted <= budget)
            break;
        t->Release();
    }
}

void Texture::DeviceClosing() {
    for (Texture* t : R().all) {
        if (!t->resident())
            continue;
        if (t->file.empty())
            t->LoadPixels();
        t->Release();
    }
}

} // namespace engine
