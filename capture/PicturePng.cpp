#include "capture/PicturePng.h"

#include "engine/render/PixelBuffer.h"

#include <SDL.h>
#include <SDL_image.h>

namespace {

// Appends to a byte vector (SDL_image writes the PNG through it).
struct VectorWriter {
    static size_t Write(SDL_RWops* ctx, const void* p, size_t size, size_t num) {
        auto* out = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
        const auto* b = static_cast<const uint8_t*>(p);
        out->insert(out->end(), b, b + size * num);
        return num;
    }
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
        rw->write = Write;
        rw->close = [](SDL_RWops* ctx) -> int {
            SDL_FreeRW(ctx);
            return 0;
        };
        return rw;
    }
};

bool IsOpaque(const engine::PixelBuffer& pixels) {
    const uint8_t* p = pixels.data();
    const size_t n = static_cast<size_t>(pixels.width()) * pixels.height();
    for (size_t i = 0; i < n; ++i)
        if (p[i * 4 + 3] != 255)
            return false;
    return true;
}

} // namespace

std::vector<uint8_t> PicturePng::Encode(const engine::PixelBuffer& pixels, std::string_view) {
    std::vector<uint8_t> out;
    if (pixels.empty())
        return out;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(pixels.data()), pixels.width(), pixels.height(), 32, pixels.pitch(),
        SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        return out;
    // An opaque picture (every screenshot) is written without alpha: a
    // quarter less to compress and to store.
    if (IsOpaque(pixels)) {
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(surface);
        surface = rgb;
        if (surface == nullptr)
            return out;
    }
    out.reserve(static_cast<size_t>(pixels.width()) * pixels.height());
    SDL_RWops* sink = VectorWriter::Open(&out);
    if (sink == nullptr || IMG_SavePNG_RW(surface, sink, 1) != 0)
        out.clear();
    SDL_FreeSurface(surface);
    return out;
}
