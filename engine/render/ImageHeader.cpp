/*
 * Tells PNG, JPEG and BMP files apart by their first bytes and takes the picture's size from the
 * header without decoding pixels. Read tries the three formats in turn on the same bytes, and each
 * reader checks the length before it reads a field.
 */
#include "engine/render/ImageHeader.h"

#include "engine/render/PngFormat.h"

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

uint16_t Big16(const uint8_t* p) {
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}
// Bytes are widened to unsigned first, as shifting a high byte by 24 in a signed int could
// overflow.
int32_t Little32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                                (uint32_t(p[3]) << 24));
}

std::optional<ImageHeader> Png(const uint8_t* b, size_t n) {
    // 24 bytes hold the signature, the first chunk's length and type, and the width and height.
    if (n < 24 || !HasPngSignature(b, n) || std::memcmp(b + 12, "IHDR", 4) != 0)
        return std::nullopt;
    uint32_t w = PngBig32(b + 16), h = PngBig32(b + 20);
    // The upper limit keeps both casts to int in range.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu)
        return std::nullopt;
    return ImageHeader{ImageFormat::png, static_cast<int>(w), static_cast<int>(h)};
}

// The frame header (SOFn) among the markers that lead to it.
std::optional<ImageHeader> Jpeg(const uint8_t* b, size_t n) {
    if (n < 4 || b[0] != 0xff || b[1] != 0xd8)
        return std::nullopt;
    size_t i = 2;
    while (i + 4 <= n) {
        if (b[i] != 0xff)
            return std::nullopt;
        uint8_t marker = b[i + 1];
        if (marker == 0xff) { // fill byte
            ++i;
            continue;
        }
        // These markers stand alone with no length after them, so only their two bytes are
        // skipped.
        if (marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) {
            i += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) // end, or scan data before any frame
            return std::nullopt;
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // leads to the next marker at 20.
        size_t length = Big16(b + i + 2);
        if (length < 2)
            return std::nullopt;
        // The three left out share the number range but are not frame headers.
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (i + 9 > n || length < 7)
                return std::nullopt;
            int h = Big16(b + i + 5), w = Big16(b + i + 7);
            if (w == 0 || h == 0)
                return std::nullopt;
            return ImageHeader{ImageFormat::jpeg, w, h};
        }
        i += 2 + length;
    }
    return std::nullopt;
}

std::optional<ImageHeader> Bmp(const uint8_t* b, size_t n) {
    if (n < 26 || b[0] != 'B' || b[1] != 'M')
        return std::nullopt;
    int32_t headerSize = Little32(b + 14);
    if (headerSize < 40) // the old 12-byte header keeps 16-bit sizes; not read here
        return std::nullopt;
    int32_t w = Little32(b + 18), h = Little32(b + 22);
    // A negative height marks rows stored top down and is returned positive; INT32_MIN has no
    // positive counterpart.
    if (w <= 0 || h == 0 || h == INT32_MIN)
        return std::nullopt;
    return ImageHeader{ImageFormat::bmp, w, std::abs(h)};
}

} // namespace

std::optional<ImageHeader> ImageHeader::Read(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr)
        return std::nullopt;
    if (auto h = Png(bytes, size))
        return h;
    if (auto h = Jpeg(bytes, size))
        return h;
    return Bmp(bytes, size);
}

} // namespace engine
