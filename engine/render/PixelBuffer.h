#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One pixel as 8-bit channels.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(Color c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// A text chunk of a PNG file: a keyword (1 to 79 printable Latin-1
// characters) and UTF-8 text. What the texts mean is up to the caller.
struct PngText {
    std::string keyword;
    std::string text;
};

// Pixels read back from the screen or a render texture, RGBA, rows top to
// bottom. Encodes to and decodes from PNG.
class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height);

    int width() const { return w; }
    int height() const { return h; }
    bool empty() const { return w == 0 || h == 0; }
    // Top-left origin, y down; outside the picture answers a clear pixel.
    Color32 At(int x, int y) const;
    void Set(int x, int y, Color32 c);
    uint8_t* data() { return bytes.data(); }
    const uint8_t* data() const { return bytes.data(); }
    int pitch() const { return w * 4; }
    // Turns colours premultiplied by alpha (how drawn pictures are kept)
    // into plain ones (how textures and PNG files keep them).
    void Unpremultiply();

    // PNG bytes; empty (and logged) on failure. The texts are written as
    // international text chunks ahead of the pixels (compressed when long);
    // a text with an unusable keyword makes the encoding fail.
    std::vector<uint8_t> EncodePng(const std::vector<PngText>& texts = {}) const;
    // The same without logging (safe on a worker thread): on failure the
    // answer is empty and `error` says why.
    std::vector<uint8_t> EncodePng(const std::vector<PngText>& texts, std::string& error) const;
    bool SavePng(const std::filesystem::path& file, const std::vector<PngText>& texts = {}) const;
    static std::optional<PixelBuffer> DecodePng(const std::vector<uint8_t>& png);
    static std::optional<PixelBuffer> LoadPng(const std::filesystem::path& file);

private:
    int w = 0, h = 0;
    std::vector<uint8_t> bytes;
};

} // namespace engine
