#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Reading one text chunk out of PNG bytes without decoding the picture. The
// bytes may come from anywhere (a file the player dropped), so every length
// is checked against what is there, every chunk read is checked against its
// CRC, and compressed text is inflated only up to the caller's limit.
enum class PngTextStatus {
    found,   // the text of the first chunk with the keyword
    absent,  // a PNG without such a chunk (or cut off before one)
    notPng,  // the bytes do not start like a PNG
    damaged, // the chunk with the keyword is cut off, fails its CRC, or its text cannot be inflated
    tooLarge, // the chunk's text is longer than the limit
};

struct PngTextRead {
    PngTextStatus status = PngTextStatus::absent;
    std::string text; // the chunk's text as stored (UTF-8 in an iTXt chunk)
};

// Looks for a tEXt, zTXt or iTXt chunk whose keyword is `keyword`. Chunks
// after the image end chunk are not read.
PngTextRead ReadPngText(std::span<const uint8_t> png, std::string_view keyword,
                        size_t maxTextBytes);

// Whether `keyword` may name a PNG text chunk: 1 to 79 printable Latin-1
// characters, no leading, trailing or double spaces.
bool IsPngKeyword(std::string_view keyword);

} // namespace engine
