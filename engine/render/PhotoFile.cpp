/*
 * Turns a picture file into RGBA pixels fitted to a box, or into a status with a reason. Load
 * moves from cheap checks to costly ones: the file's existence and size in bytes, then the
 * dimensions in its header, then the full decode by SDL_image. FromSurface either copies the
 * decoded surface or hands it to AreaAverage, which Downscale uses too; a callback hides how the
 * source stores a pixel. Failures travel in the result.
 */
#include "engine/render/PhotoFile.h"

#include "engine/render/ImageHeader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fmt/core.h>
#include <fstream>
#include <vector>

namespace engine {

namespace {

// Enough of the file to find a JPEG's frame header behind its metadata.
constexpr size_t kHeaderBytes = 1u << 20;

const char* TypeName(ImageFormat f) {
    switch (f) {
    case ImageFormat::png:
        return "PNG";
    case ImageFormat::jpeg:
        return "JPG";
    case ImageFormat::bmp:
        return "BMP";
    }
    return "PNG";
}

// One channel layout SDL surfaces of 24 or 32 bits can have.
struct Layout {
    int bytes;
    // A mask picks a channel's bits out of the pixel value and its shift moves them down to the
    // lowest byte; an aMask of 0 means the surface has no alpha.
    uint32_t rMask, gMask, bMask, aMask;
    int rShift, gShift, bShift, aShift;
};

uint32_t PixelAt(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    std::memcpy(&v, p, static_cast<size_t>(bytes)); // little-endian hosts
    return v;
}

// Averages the source rows and columns that fall on each target pixel;
// colours are weighted by their alpha so see-through pixels leave no fringe.
template <class Read>
PixelBuffer AreaAverage(int sw, int sh, int w, int h, Read read) {
    PixelBuffer out(w, h);
    std::vector<int> x0(static_cast<size_t>(w) + 1);
    // Column edges, one more than there are columns, so neighbours share an edge and shrinking
    // neither loses nor repeats a source column: 10 columns onto 4 give edges 0, 2, 5, 7, 10. The
    // 64-bit product keeps large sizes from overflowing.
    for (int x = 0; x <= w; ++x)
        x0[static_cast<size_t>(x)] = static_cast<int>(static_cast<int64_t>(x) * sw / w);
    // Five sums per target pixel: red, green and blue times alpha, alpha itself, and the number of
    // source pixels.
    std::vector<uint64_t> acc(static_cast<size_t>(w) * 5);
    for (int y = 0; y < h; ++y) {
        const int ya = static_cast<int>(static_cast<int64_t>(y) * sh / h);
        // At least one source row is read even when h is larger than sh. With 2 rows onto 4, y = 0
        // would span 0 to 0 and come out clear; the max makes it read row 0.
        const int yb = std::max(ya + 1, static_cast<int>(static_cast<int64_t>(y + 1) * sh / h));
        std::fill(acc.begin(), acc.end(), 0);
        for (int sy = ya; sy < yb; ++sy) {
            for (int x = 0; x < w; ++x) {
                const int xa = x0[static_cast<size_t>(x)];
                const int xb = std::max(xa + 1, x0[static_cast<size_t>(x) + 1]);
                uint64_t* a = &acc[static_cast<size_t>(x) * 5];
                for (int sx = xa; sx < xb; ++sx) {
                    uint8_t c[4];
                    read(sx, sy, c);
                    a[0] += uint64_t(c[0]) * c[3];
                    a[1] += uint64_t(c[1]) * c[3];
                    a[2] += uint64_t(c[2]) * c[3];
                    a[3] += c[3];
                    ++a[4];
                }
            }
        }
        uint8_t* row = out.data() + static_cast<size_t>(y) * out.pitch();
        for (int x = 0; x < w; ++x) {
            const uint64_t* a = &acc[static_cast<size_t>(x) * 5];
            uint8_t* p = row + x * 4;
            if (a[3] == 0) {
                p[0] = p[1] = p[2] = p[3] = 0;
                continue;
            }
            // Colours divide by the alpha sum, alpha by the pixel count, both rounded to nearest.
            // An opaque red of 200 beside a clear pixel sums to 51000 over 255, so red stays 200
            // while alpha becomes (255 + 1) / 2 = 128.
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>((a[c] + a[3] / 2) / a[3]);
            p[3] = static_cast<uint8_t>((a[3] + a[4] / 2) / a[4]);
        }
    }
    return out;
}

// The surface's pixels fitted to w × h (copied when no scaling is needed).
std::optional<PixelBuffer> FromSurface(SDL_Surface* s, int w, int h) {
    // Set only when a conversion was needed; the surface passed in is left for the caller to free.
    SDL_Surface* owned = nullptr;
    const SDL_PixelFormat* f = s->format;
    if (f->palette != nullptr || (f->BytesPerPixel != 3 && f->BytesPerPixel != 4)) {
        owned = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        if (owned == nullptr)
            return std::nullopt;
        s = owned;
        f = s->format;
    }
    if (SDL_MUSTLOCK(s))
        SDL_LockSurface(s);
    const Layout l{f->BytesPerPixel, f->Rmask,  f->Gmask,  f->Bmask, f->Amask,
                   f->Rshift,        f->Gshift, f->Bshift, f->Ashift};
    const auto* base = static_cast<const uint8_t*>(s->pixels);
    const int pitch = s->pitch;
    auto read = [&](int x, int y, uint8_t* c) {
        uint32_t v = PixelAt(base + static_cast<size_t>(y) * pitch + x * l.bytes, l.bytes);
        c[0] = static_cast<uint8_t>((v & l.rMask) >> l.rShift);
        c[1] = static_cast<uint8_t>((v & l.gMask) >> l.gShift);
        c[2] = static_cast<uint8_t>((v & l.bMask) >> l.bShift);
        // Without an alpha channel pixels count as opaque; a 0 here would make AreaAverage clear
        // the whole picture.
        c[3] = l.aMask ? static_cast<uint8_t>((v & l.aMask) >> l.aShift) : 255;
    };
    PixelBuffer out;
    // At equal size the channels are copied as they are, which also keeps the colour of fully
    // clear pixels; AreaAverage would set it to 0.
    if (w == s->w && h == s->h) {
        out = PixelBuffer(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                read(x, y, out.data() + static_cast<size_t>(y) * out.pitch() + x * 4);
    } else {
        out = AreaAverage(s->w, s->h, w, h, read);
    }
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
    if (owned)
        SDL_FreeSurface(owned);
    return out;
}

} // namespace

void PhotoFile::FitSize(int w, int h, int boxWidth, int boxHeight, int& outW, int& outH) {
    const double bw = std::clamp(boxWidth, 1, kMaxSide), bh = std::clamp(boxHeight, 1, kMaxSide);
    // One scale for both sides keeps the shape: 4000 x 3000 in an 800 x 800 box takes min(1, 0.2,
    // 0.267) and gives 800 x 600. A 5000 x 2 strip in 100 x 100 rounds to a height of 0, which the
    // clamp below lifts to 1.
    const double scale = std::min({1.0, bw / std::max(w, 1), bh / std::max(h, 1)});
    outW = std::clamp(static_cast<int>(w * scale + 0.5), 1, kMaxSide);
    outH = std::clamp(static_cast<int>(h * scale + 0.5), 1, kMaxSide);
    outW = std::min(outW, static_cast<int>(bw));
    outH = std::min(outH, static_cast<int>(bh));
}

PixelBuffer PhotoFile::Downscale(const PixelBuffer& source, int w, int h) {
    // AreaAverage divides by w and h, so sizes of 0 or less are turned away here with an empty
    // buffer.
    if (source.empty() || w <= 0 || h <= 0)
        return {};
    const uint8_t* base = source.data();
    const int pitch = source.pitch();
    return AreaAverage(source.width(), source.height(), w, h, [&](int x, int y, uint8_t* c) {
        std::memcpy(c, base + static_cast<size_t>(y) * pitch + x * 4, 4);
    });
}

PhotoLoadResult PhotoFile::Load(const std::filesystem::path& file, int boxWidth, int boxHeight) {
    PhotoLoadResult r;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        r.status = PhotoLoadStatus::missing;
        r.detail = fmt::format("{} does not exist", file.string());
        return r;
    }
    const auto bytes = std::filesystem::file_size(file, ec);
    // The error is tested before the size is used: file_size answers the largest value on failure,
    // which would otherwise pass for a file that is too large.
    if (ec || !std::filesystem::is_regular_file(file, ec)) {
        r.status = PhotoLoadStatus::unreadable;
        r.detail = fmt::format("{} is not a file that can be read", file.string());
        return r;
    }
    if (bytes > static_cast<uintmax_t>(kMaxFileBytes)) {
        r.status = PhotoLoadStatus::tooLarge;
        r.detail = fmt::format("{} has {} bytes", file.string(), bytes);
        return r;
    }
    std::vector<uint8_t> head(static_cast<size_t>(std::min<uintmax_t>(bytes, kHeaderBytes)));
    {
        std::ifstream in(file, std::ios::binary);
        if (!in || !in.read(reinterpret_cast<char*>(head.data()),
                            static_cast<std::streamsize>(head.size()))) {
            r.status = PhotoLoadStatus::unreadable;
            r.detail = fmt::format("{} cannot be read: {}", file.string(), std::strerror(errno));
            return r;
        }
    }
    std::optional<ImageHeader> header = ImageHeader::Read(head.data(), head.size());
    head = {};
    if (!header) {
        r.status = PhotoLoadStatus::notAnImage;
        r.detail = fmt::format("{} is not a PNG, JPEG or BMP picture", file.string());
        return r;
    }
    r.fileWidth = header->width;
    r.fileHeight = header->height;
    // Multiplied in 64 bits, since two large sides overflow an int. Exactly 32,000,000 pixels,
    // such as 8000 x 4000, still passes.
    if (static_cast<int64_t>(header->width) * header->height > kMaxPixels) {
        r.status = PhotoLoadStatus::tooLarge;
        r.detail =
            fmt::format("{} is {} x {} pixels", file.string(), header->width, header->height);
        return r;
    }
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    // The 1 makes SDL_image close rw, also when decoding fails. If the file cannot be opened
    // again, surface is null as well and the answer is damaged.
    SDL_Surface* surface = rw ? IMG_LoadTyped_RW(rw, 1, TypeName(header->format)) : nullptr;
    // A decoder that disagrees with the header is not believed either.
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0 ||
        static_cast<int64_t>(surface->w) * surface->h > kMaxPixels) {
        r.status = PhotoLoadStatus::damaged;
        r.detail = fmt::format("{} does not decode: {}", file.string(), IMG_GetError());
        if (surface)
            SDL_FreeSurface(surface);
        return r;
    }
    int w = 0, h = 0;
    FitSize(surface->w, surface->h, boxWidth, boxHeight, w, h);
    std::optional<PixelBuffer> pixels = FromSurface(surface, w, h);
    SDL_FreeSurface(surface);
    if (!pixels || pixels->empty()) {
        r.status = PhotoLoadStatus::damaged;
        r.detail = fmt::format("{} gives no pixels", file.string());
        return r;
    }
    r.pixels = std::move(*pixels);
    r.status = PhotoLoadStatus::loaded;
    return r;
}

} // namespace engine
