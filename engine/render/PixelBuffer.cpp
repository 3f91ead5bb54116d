#include "engine/render/PixelBuffer.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>

namespace engine {
namespace {

// An SDL stream that appends to a byte vector.
struct VectorSink {
    static SDL_RWops* Open(std::vector<uint8_t>* out) {
        SDL_RWops* rw = SDL_AllocRW();
        if (rw == nullptr)
            return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = out;
        rw->size = [](SDL_RWops* ctx) -> Sint64 {
            return static_cast<Sint64>(
                static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size());
        };
        rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t num) -> size_t {
            auto* v = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
            const auto* b = static_cast<const uint8_t*>(p);
            v->insert(v->end(), b, b + size * num);
            return num;
        };
        rw->close = [](SDL_RWops* ctx) -> int {
            SDL_FreeRW(ctx);
            return 0;
        };
        return rw;
    }
};

std::optional<PixelBuffer> FromSurface(SDL_Surface* loaded) {
    if (loaded == nullptr)
        return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr)
        return std::nullopt;
    PixelBuffer out(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        SDL_memcpy(out.data() + y * out.pitch(),
                   static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                   static_cast<size_t>(out.pitch()));
    SDL_FreeSurface(rgba);
    return out;
}

} // namespace

Color32 Color32::From(Color c) {
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

PixelBuffer::PixelBuffer(int width, int height)
    : w(std::max(0, width)), h(std::max(0, height)), bytes(static_cast<size_t>(w) * h * 4, 0) {}

Color32 PixelBuffer::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h)
        return {};
    const uint8_t* p = bytes.data() + (static_cast<size_t>(y) * w + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void PixelBuffer::Set(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= w || y >= h)
        return;
    uint8_t* p = bytes.data() + (static_cast<size_t>(y) * w + x) * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void PixelBuffer::Unpremultiply() {
    uint8_t* p = bytes.data();
    const size_t n = static_cast<size_t>(w) * h;
    for (size_t i = 0; i < n; ++i, p += 4) {
        const int a = p[3];
        if (a == 0 || a == 255)
            continue;
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<uint8_t>(std::min(255, (p[c] * 255 + a / 2) / a));
    }
}

std::vector<uint8_t> PixelBuffer::EncodePng() const {
    std::vector<uint8_t> out;
    if (empty()) {
        Log::Error("[PixelBuffer.EncodePng] there are no pixels to encode");
        return out;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(bytes.data()), w, h,
                                                        32, pitch(), SDL_PIXELFORMAT_RGBA32);
    SDL_RWops* sink = s ? VectorSink::Open(&out) : nullptr;
    if (sink == nullptr || IMG_SavePNG_RW(s, sink, 1) != 0) {
        Log::Error("[PixelBuffer.EncodePng] cannot encode a PNG: {}", SDL_GetError());
        out.clear();
    }
    if (s)
        SDL_FreeSurface(s);
    return out;
}

bool PixelBuffer::SavePng(const std::filesystem::path& file) const {
    std::vector<uint8_t> png = EncodePng();
    if (png.empty())
        return false;
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "wb");
    if (rw == nullptr) {
        Log::Error("[PixelBuffer.SavePng] cannot write {}: {}", file.string(), SDL_GetError());
        return false;
    }
    bool ok = SDL_RWwrite(rw, png.data(), 1, png.size()) == png.size();
    ok = SDL_RWclose(rw) == 0 && ok;
    if (!ok)
        Log::Error("[PixelBuffer.SavePng] cannot write {}", file.string());
    return ok;
}

std::optional<PixelBuffer> PixelBuffer::DecodePng(const std::vector<uint8_t>& png) {
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    auto out = rw ? FromSurface(IMG_LoadTyped_RW(rw, 1, "PNG")) : std::nullopt;
    if (!out)
        Log::Error("[PixelBuffer.DecodePng] not a readable PNG: {}", IMG_GetError());
    return out;
}

std::optional<PixelBuffer> PixelBuffer::LoadPng(const std::filesystem::path& file) {
    auto out = FromSurface(IMG_Load(file.string().c_str()));
    if (!out)
        Log::Error("[PixelBuffer.LoadPng] cannot read {}: {}", file.string(), IMG_GetError());
    return out;
}

} // namespace engine
