/*
 * Reads back the screen picture, by passing null in place of a texture to
 * RenderDevice::ReadPixels, and saves it as PNG. Without an open display a save logs twice, the
 * second time with the path.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

namespace engine {

std::optional<PixelBuffer> ReadScreenPixels() {
    if (!RenderDevice::IsOpen()) {
        Log::Error("[Screenshot.ReadScreenPixels] no display is open");
        return std::nullopt;
    }
    return RenderDevice::ReadPixels(nullptr);
}

bool SaveScreenshot(const std::filesystem::path& png) {
    std::optional<PixelBuffer> pixels = ReadScreenPixels();
    if (!pixels) {
        Log::Error("[Screenshot.SaveScreenshot] nothing to save to {}", png.string());
        return false;
    }
    return pixels->SavePng(png);
}

} // namespace engine
