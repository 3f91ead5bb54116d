#pragma once

#include "engine/render/PixelBuffer.h"

#include <filesystem>
#include <optional>

// The picture as last drawn, at the window or headless picture size
// (--size), for the automation driver's "screenshot" and for tests.
namespace engine {

// Writes the current picture as a PNG file (folders made as needed). False,
// with a logged error, when there is no picture or the file cannot be written.
bool SaveScreenshot(const std::filesystem::path& png);
// The current picture's pixels; none (logged) when no display is open.
std::optional<PixelBuffer> ReadScreenPixels();

} // namespace engine
