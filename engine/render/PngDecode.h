#pragma once

#include "engine/render/PixelBuffer.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// A PNG file's pixels as RGBA, 8 bits a channel (palette and grey expanded,
// 16 bits cut to 8, a missing alpha made opaque), rows top to bottom. With
// `half`, the picture at half the size each way, each pixel the
// alpha-weighted mean of four (an odd last row or column is its own
// neighbour), decoded two rows at a time so the full size never exists in
// memory. `width` and `height` are the size the caller expects: a file of
// another size is refused. Touches nothing but the file and its arguments
// (no log), so any thread may call it; on failure `error` says why.
std::optional<PixelBuffer> DecodePngFile(const std::filesystem::path& file, int width, int height,
                                         bool half, std::string& error);

// The half-size picture of decoded pixels, by the same rule.
PixelBuffer HalvePixels(const PixelBuffer& pixels);

} // namespace engine
