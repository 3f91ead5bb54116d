#pragma once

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
    // The PNG bytes (colour and alpha as given); empty when the pixels are
    // empty or cannot be encoded.
    static std::vector<uint8_t> Encode(const engine::PixelBuffer& pixels,
                                       std::string_view memory = {});
};
