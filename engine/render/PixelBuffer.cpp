/*
 * Keeps RGBA pixels in one byte array with no padding between rows, and converts them to and from
 * PNG. Encoding runs through libpng, whose output is appended to a byte vector and whose errors
 * come back as a long jump into WritePng; SavePng then writes those bytes through SDL. Decoding
 * runs through SDL_image, and FromSurface brings its surface into the packed layout.
 */
#include "engine/render/PixelBuffer.h"

#include "engine/core/Log.h"
#include "engine/render/PngText.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <csetjmp>
#include <png.h>

namespace engine {
namespace {

// Texts longer than this are compressed in their chunk.
constexpr size_t kCompressTextsFrom = 1024;

// libpng reports errors by long jumps; the message is kept for the log.
struct PngWriteState {
    std::vector<uint8_t>* out;
    std::string error;
};

// libpng requires that this does not return. The message is stored first because the jump, which
// lands at the setjmp in WritePng, carries only a number.
void OnPngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngWriteState*>(png_get_error_ptr(png));
    state->error = message ? message : "unknown error";
    png_longjmp(png, 1);
}

// Given to libpng so that warnings are dropped instead of being printed to stderr by its default
// handler.
void OnPngWarning(png_structp, png_const_charp) {}

void AppendPngBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), data, data + size);
}

// Encodes with libpng; false (error in `state`) on failure. Kept apart from
// the caller so nothing with a destructor lives across the long jump.
bool WritePng(PngWriteState& state, const uint8_t* pixels, int w, int h, int pitch, bool opaque,
              const std::vector<PngText>& texts, std::vector<png_text>& chunks,
              std::vector<png_bytep>& rows) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
    if (png == nullptr) {
        state.error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // setjmp answers 0 at first; after an error control comes back here with 1 and the branch
    // cleans up. png and info are set before the jump point and not changed in between, so their
    // values still hold.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        if (state.error.empty())
            state.error = "out of memory";
        return false;
    }
    png_set_write_fn(png, &state, AppendPngBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    for (const PngText& t : texts) {
        png_text chunk{};
        // The length is in bytes and the limit itself counts: 1023 stay plain, 1024 are
        // compressed.
        chunk.compression = t.text.size() >= kCompressTextsFrom ? PNG_ITXT_COMPRESSION_zTXt
                                                                : PNG_ITXT_COMPRESSION_NONE;
        chunk.key = const_cast<char*>(t.keyword.c_str());
        chunk.text = const_cast<char*>(t.text.c_str());
        chunk.itxt_length = t.text.size();
        chunk.lang = const_cast<char*>("");
        chunk.lang_key = const_cast<char*>("");
        chunks.push_back(chunk);
    }
    // Must come before png_write_info: png_write_end below gets no info, so texts set later would
    // not reach the file.
    if (!chunks.empty())
        png_set_text(png, info, chunks.data(), static_cast<int>(chunks.size()));
    png_write_info(png, info);
    if (opaque)
        png_set_filler(png, 0, PNG_FILLER_AFTER); // the rows keep their alpha byte
    for (int y = 0; y < h; ++y)
        rows[static_cast<size_t>(y)] =
            const_cast<png_bytep>(pixels + static_cast<size_t>(y) * pitch);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Takes over `loaded` and frees it whether or not the conversion works; null is accepted so a
// failed load can be passed straight in.
std::optional<PixelBuffer> FromSurface(SDL_Surface* loaded) {
    if (loaded == nullptr)
        return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr)
        return std::nullopt;
    PixelBuffer out(rgba->w, rgba->h);
    // Copied row by row because the surface's pitch may include padding, while rows here are
    // exactly w * 4 bytes.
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

// w and h are declared before bytes, so the byte count uses the clamped sizes: a negative side
// gives an empty picture, not a huge allocation.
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
        // Rounds to nearest: colour 64 at alpha 128 gives (16320 + 64) / 128 = 128. A colour above
        // its alpha would pass 255, so it is capped. A second run would brighten the pixels again.
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<uint8_t>(std::min(255, (p[c] * 255 + a / 2) / a));
    }
}

std::vector<uint8_t> PixelBuffer::EncodePng(const std::vector<PngText>& texts) const {
    std::string error;
    std::vector<uint8_t> out = EncodePng(texts, error);
    if (out.empty())
        Log::Error("[PixelBuffer.EncodePng] {}", error);
    return out;
}

std::vector<uint8_t> PixelBuffer::EncodePng(const std::vector<PngText>& texts,
                                            std::string& error) const {
    std::vector<uint8_t> out;
    if (empty()) {
        error = "there are no pixels to encode";
        return out;
    }
    for (const PngText& t : texts)
        if (!IsPngKeyword(t.keyword)) {
            error = "\"" + t.keyword + "\" cannot be a PNG text keyword";
            return out;
        }
    PngWriteState state{&out, {}};
    std::vector<png_text> chunks;
    chunks.reserve(texts.size());
    // Sized here because WritePng fills it by index, one pointer for each row.
    std::vector<png_bytep> rows(static_cast<size_t>(h));
    // An opaque picture (every screenshot) is written without alpha: a
    // quarter less to compress and to store.
    bool opaque = true;
    for (size_t i = 3; opaque && i < bytes.size(); i += 4)
        opaque = bytes[i] == 255;
    if (!WritePng(state, bytes.data(), w, h, pitch(), opaque, texts, chunks, rows)) {
        error = "cannot encode a PNG: " + state.error;
        // libpng may have appended part of the file before it failed; clearing keeps empty as the
        // sign of failure.
        out.clear();
    }
    return out;
}

bool PixelBuffer::SavePng(const std::filesystem::path& file,
                          const std::vector<PngText>& texts) const {
    std::vector<uint8_t> png = EncodePng(texts);
    if (png.empty())
        return false;
    std::error_code ec;
    // A failure here is not reported by itself; it shows when the file cannot be opened below.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "wb");
    if (rw == nullptr) {
        Log::Error("[PixelBuffer.SavePng] cannot write {}: {}", file.string(), SDL_GetError());
        return false;
    }
    bool ok = SDL_RWwrite(rw, png.data(), 1, png.size()) == png.size();
    // The close stands first in the condition so that it also happens after a failed write, and
    // its own failure counts, as buffered bytes may be written only then.
    ok = SDL_RWclose(rw) == 0 && ok;
    if (!ok)
        Log::Error("[PixelBuffer.SavePng] cannot write {}", file.string());
    return ok;
}

std::optional<PixelBuffer> PixelBuffer::DecodePng(const std::vector<uint8_t>& png) {
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    // The 1 hands rw to SDL_image to close, and FromSurface frees the surface, so nothing is left
    // to release here.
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
