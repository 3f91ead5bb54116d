#pragma once

#include "engine/render/PngText.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class PixelBuffer;
}

// The one PNG writer of every picture the game hands to the player (the
// gallery, the share sheet). `memory` is what the picture shows, in the
// game's own words, kept in the file so the game can read it back; empty
// for none. Safe to call from a worker thread: it touches nothing but its
// arguments and never logs.
class PicturePng {
public:
    // The keyword of the text chunk that keeps a picture's memory. Pictures
    // already handed out carry it: it never changes.
    static constexpr const char* kMemoryKeyword = "wendle";

    // The PNG bytes (an opaque picture without its alpha channel); empty
    // when the pixels are empty or cannot be encoded.
    static std::vector<uint8_t> Encode(const engine::PixelBuffer& pixels,
                                       std::string_view memory = {});
    // The memory kept in PNG bytes, checked and at most `maxBytes` long
    // (see engine::ReadPngText).
    static engine::PngTextRead ReadMemory(const std::vector<uint8_t>& png, size_t maxBytes);
};
