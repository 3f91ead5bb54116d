#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// What the first bytes of a picture file say: its format and size. Read
// before any decoding, so a file that claims a picture too large to hold is
// refused without allocating for it.
enum class ImageFormat { png, jpeg, bmp };

struct ImageHeader {
    ImageFormat format = ImageFormat::png;
    int width = 0;
    int height = 0;

    // None when the bytes are not the start of a PNG, JPEG or BMP file or
    // their size fields cannot be read. Reads only within `size`.
    static std::optional<ImageHeader> Read(const uint8_t* bytes, size_t size);
};

} // namespace engine
