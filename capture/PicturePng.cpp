/*
 * Writes a picture's pixels as PNG bytes with an optional memory text, and reads that text back
 * under the same keyword.
 */
#include "capture/PicturePng.h"

#include "engine/render/PixelBuffer.h"

#include <string>

std::vector<uint8_t> PicturePng::Encode(const engine::PixelBuffer& pixels,
                                        std::string_view memory) {
    if (pixels.empty())
        return {};
    std::vector<engine::PngText> texts;
    if (!memory.empty())
        texts.push_back({kMemoryKeyword, std::string(memory)});
    // EncodePng needs somewhere to put its message; callers see only the returned bytes.
    std::string error; // reported by the caller's empty answer, not logged here
    return pixels.EncodePng(texts, error);
}

engine::PngTextRead PicturePng::ReadMemory(const std::vector<uint8_t>& png, size_t maxBytes) {
    return engine::ReadPngText(png, kMemoryKeyword, maxBytes);
}
