/*
 * Finds the text stored under a keyword in the bytes of a PNG and unpacks it within a size limit.
 * ReadPngText walks the chunks from the signature on, and the first text chunk with the keyword
 * settles the answer. Once its CRC passes, ReadChunkText strips the fields its chunk type puts
 * before the text and hands compressed text to Inflate. Nothing is kept between calls: the outcome
 * travels back as a PngTextRead.
 */
#include "engine/render/PngText.h"

#include "engine/core/Inflate.h"
#include "engine/render/PngFormat.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace engine {
namespace {

// The PNG format's limit on a chunk's length.
constexpr uint32_t kMaxChunkLength = 0x7fffffffu;

// Inflates a zlib stream into `out`, refusing to grow past `limit`.
PngTextStatus Inflate(std::span<const uint8_t> in, size_t limit, std::string& out) {
    switch (InflateBounded(std::string_view(reinterpret_cast<const char*>(in.data()), in.size()),
                           limit, out)) {
    case InflateStatus::done:
        return PngTextStatus::found;
    case InflateStatus::tooLarge:
        return PngTextStatus::tooLarge;
    case InflateStatus::damaged:
        break;
    }
    return PngTextStatus::damaged;
}

// The text of a text chunk whose keyword matched; `data` starts after the
// keyword's terminating zero.
PngTextRead ReadChunkText(std::string_view type, std::span<const uint8_t> data, size_t limit) {
    PngTextRead r;
    // The limit is inclusive: with a limit of 100, a text of 100 bytes is copied and one of 101
    // gives tooLarge with no text.
    auto plain = [&](std::span<const uint8_t> text) {
        if (text.size() > limit) {
            r.status = PngTextStatus::tooLarge;
            return;
        }
        r.text.assign(reinterpret_cast<const char*>(text.data()), text.size());
        r.status = PngTextStatus::found;
    };
    if (type == "tEXt") {
        plain(data);
        return r;
    }
    if (type == "zTXt") {
        if (data.empty() || data[0] != 0) {
            r.status = PngTextStatus::damaged;
            return r;
        }
        r.status = Inflate(data.subspan(1), limit, r.text);
        return r;
    }
    // iTXt: compression flag, method, language tag\0, translated keyword\0, text.
    if (data.size() < 2 || data[0] > 1 || data[1] != 0) {
        r.status = PngTextStatus::damaged;
        return r;
    }
    const bool compressed = data[0] == 1;
    std::span<const uint8_t> rest = data.subspan(2);
    // Each pass drops one zero-terminated field. From "en", 0, "Titel", 0, "Hi" the first leaves
    // "Titel", 0, "Hi" and the second "Hi". A missing zero means damaged; a zero as the last byte
    // leaves an empty text.
    for (int field = 0; field < 2; ++field) {
        const void* zero = std::memchr(rest.data(), 0, rest.size());
        if (zero == nullptr) {
            r.status = PngTextStatus::damaged;
            return r;
        }
        rest =
            rest.subspan(static_cast<size_t>(static_cast<const uint8_t*>(zero) - rest.data()) + 1);
    }
    if (compressed)
        r.status = Inflate(rest, limit, r.text);
    else
        plain(rest);
    return r;
}

} // namespace

bool IsPngKeyword(std::string_view keyword) {
    if (keyword.empty() || keyword.size() > 79 || keyword.front() == ' ' || keyword.back() == ' ')
        return false;
    for (size_t i = 0; i < keyword.size(); ++i) {
        // As a signed char, a Latin-1 letter such as 0xE9 would be negative and fail both range
        // tests.
        auto c = static_cast<unsigned char>(keyword[i]);
        if (!((c >= 32 && c <= 126) || c >= 161))
            return false;
        if (c == ' ' && i > 0 && keyword[i - 1] == ' ')
            return false;
    }
    return true;
}

PngTextRead ReadPngText(std::span<const uint8_t> png, std::string_view keyword,
                        size_t maxTextBytes) {
    PngTextRead r;
    if (!HasPngSignature(png.data(), png.size())) {
        r.status = PngTextStatus::notPng;
        return r;
    }
    size_t at = kPngSignature.size();
    // `at` never passes the end, so the subtraction cannot wrap. Twelve bytes are the smallest
    // chunk: length, type and CRC around no data.
    while (png.size() - at >= 12) {
        const uint32_t length = PngBig32(png.data() + at);
        const std::string_view type(reinterpret_cast<const char*>(png.data() + at + 4), 4);
        const bool text = type == "tEXt" || type == "zTXt" || type == "iTXt";
        // In a 30-byte file with the first chunk at 8, 22 bytes remain, so its data may take at
        // most 10.
        if (length > kMaxChunkLength || length > png.size() - at - 12) {
            // Cut off (or a nonsense length): ours only if the keyword is there.
            std::span<const uint8_t> partial = png.subspan(at + 8);
            if (text && partial.size() > keyword.size() &&
                std::memcmp(partial.data(), keyword.data(), keyword.size()) == 0 &&
                partial[keyword.size()] == 0)
                r.status = PngTextStatus::damaged;
            return r;
        }
        std::span<const uint8_t> data = png.subspan(at + 8, length);
        const uint32_t stored = PngBig32(png.data() + at + 8 + length);
        // The CRC covers the type and the data but not the length, so the sum over the type seeds
        // the one over the data.
        const bool crcOk =
            static_cast<uint32_t>(crc32(crc32(0, png.data() + at + 4, 4), data.data(),
                                        static_cast<uInt>(data.size()))) == stored;
        if (text) {
            // A keyword has at most 79 characters, so its zero lies within the first 80 bytes.
            const void* zero = std::memchr(data.data(), 0, std::min<size_t>(data.size(), 80));
            const size_t keyLength =
                zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - data.data())
                     : data.size();
            if (zero && keyLength == keyword.size() &&
                std::memcmp(data.data(), keyword.data(), keyLength) == 0) {
                // Only the matching chunk's CRC decides anything; a bad CRC in another chunk is
                // stepped over.
                if (!crcOk) {
                    r.status = PngTextStatus::damaged;
                    return r;
                }
                return ReadChunkText(type, data.subspan(keyLength + 1), maxTextBytes);
            }
        }
        if (type == "IEND")
            break;
        at += 12 + static_cast<size_t>(length);
    }
    return r;
}

} // namespace engine
