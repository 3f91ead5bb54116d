#pragma once

#include "engine/render/PixelBuffer.h"
#include "engine/render/TextureSource.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

// An off-screen picture of any size that a camera (or a cached subtree)
// draws into, and that sprites can show. Its pixels can be read back,
// encoded to PNG and saved. Contents are drawn premultiplied by alpha.
class RenderTexture : public TextureSource {
public:
    // Sizes are clamped to 1..8192.
    static std::shared_ptr<RenderTexture> Create(int width, int height);
    ~RenderTexture() override;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const override { return w; }
    int height() const override { return h; }
    SDL_Texture* Handle() override;
    bool premultiplied() const override { return true; }
    // Whether the device was remade since the last draw (contents lost).
    bool lost() const;

    // The pixels as drawn: premultiplied by alpha.
    std::optional<PixelBuffer> ReadPixels();
    // The picture scaled to width × height (a copy drawn without blending
    // into a temporary picture, then read back), premultiplied by alpha;
    // none without a display.
    std::optional<PixelBuffer> ReadPixelsScaled(int width, int height);
    // A PNG file keeps plain colours: the pixels are un-premultiplied first.
    std::vector<uint8_t> EncodeToPng();
    bool SaveToFile(const std::filesystem::path& png);

private:
    RenderTexture(int width, int height) : w(width), h(height) {}
    int w, h;
    SDL_Texture* handle = nullptr;
    uint64_t handleGeneration = 0;
};

} // namespace engine
