#include "engine/render/Texture.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/render/RenderChanges.h"
#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <fstream>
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

// Half the size each way, each pixel the alpha-weighted mean of four.
SDL_Surface* Halve(SDL_Surface* s) {
    int hw = s->w / 2, hh = s->h / 2;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, hw, hh, 32, SDL_PIXELFORMAT_RGBA32);
    if (out == nullptr)
        return nullptr;
    for (int y = 0; y < hh; ++y) {
        const uint8_t* r0 = static_cast<const uint8_t*>(s->pixels) + (2 * y) * s->pitch;
        const uint8_t* r1 = r0 + s->pitch;
        uint8_t* o = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < hw; ++x, o += 4) {
            const uint8_t* p[4] = {r0 + 8 * x, r0 + 8 * x + 4, r1 + 8 * x, r1 + 8 * x + 4};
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
    if (handleGeneration == RenderDevice::generation() && RenderDevice::IsOpen())
        SDL_DestroyTexture(handle);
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
        surface = DecodeRgba(file);
        ++decodes;
        if (surface && (surface->w != w || surface->h != h)) {
            Log::Error("[Texture.Handle] {} changed size since it was loaded", file.string());
            SDL_FreeSurface(surface);
            surface = nullptr;
        }
        if (surface && w >= 2 * RenderDevice::width() && h >= 2 * RenderDevice::height()) {
            SDL_Surface* half = Halve(surface);
            SDL_FreeSurface(surface);
            surface = half;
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
    SDL_QueryTexture(handle, nullptr, nullptr, &storedW, &storedH);
    halved = storedW < w;
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    R().Counted(*this, true);
    // The renderer's copy is now the only one.
    pixels.reset();
    return handle;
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
