#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// What every reader of PNG files here checks first: the eight-byte
// signature, and the big-endian numbers of the chunks.
namespace engine {

inline constexpr std::array<uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

inline bool HasPngSignature(const uint8_t* bytes, size_t size) {
    return size >= kPngSignature.size() &&
           std::memcmp(bytes, kPngSignature.data(), kPngSignature.size()) == 0;
}

// A chunk's length or a header field.
inline uint32_t PngBig32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

} // namespace engine
