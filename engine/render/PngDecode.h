#pragma once

#include "engine/render/PixelBuffer.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Bytes in memory pages of their own, given back to the system when the
// decodes stop (TrimCache; until then freed pages are kept for the next
// decode, up to a bound). Decoding allocates large buffers on
// worker threads; taken from the allocator they would stay behind in each
// thread's own arena after use.
class PageBuffer {
public:
    PageBuffer() = default;
    explicit PageBuffer(size_t bytes); // empty when out of memory
    ~PageBuffer();
    PageBuffer(PageBuffer&& other) noexcept;
    PageBuffer& operator=(PageBuffer&& other) noexcept;
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;

    uint8_t* data() { return bytes; }
    const uint8_t* data() const { return bytes; }
    size_t size() const { return length; }
    bool empty() const { return bytes == nullptr; }

    // Gives the kept pages back to the system; what is kept (tests).
    static void TrimCache();
    static size_t cachedBytes();

private:
    uint8_t* bytes = nullptr;
    size_t length = 0, capacity = 0;
};

// Decoded pixels, RGBA, rows top to bottom, in pages of their own.
class DecodedPixels {
public:
    DecodedPixels() = default;
    DecodedPixels(int width, int height);
    int width() const { return w; }
    int height() const { return h; }
    int pitch() const { return w * 4; }
    bool empty() const { return pages.empty(); }
    uint8_t* data() { return pages.data(); }
    const uint8_t* data() const { return pages.data(); }
    PixelBuffer ToPixelBuffer() const;

private:
    int w = 0, h = 0;
    PageBuffer pages;
};

// A PNG file's pixels as RGBA, 8 bits a channel (palette and grey expanded,
// 16 bits cut to 8, a missing alpha made opaque), rows top to bottom. With
// `half`, the picture at half the size each way, each pixel the
// alpha-weighted mean of four (an odd last row or column is its own
// neighbour). `width` and `height` are the size the caller expects: a file
// of another size is refused. Touches nothing but the file and its
// arguments (no log), so any thread may call it; on failure `error` says
// why.
std::optional<DecodedPixels> DecodePng(const std::filesystem::path& file, int width, int height,
                                       bool half, std::string& error);
// The same, as a PixelBuffer.
std::optional<PixelBuffer> DecodePngFile(const std::filesystem::path& file, int width, int height,
                                         bool half, std::string& error);

} // namespace engine
