#pragma once

#include "engine/render/PixelBuffer.h"
#include "engine/render/TextureSource.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine {

// A picture loaded once from a PNG (Resources::Load<Texture>) or made from
// pixels, shared by every sprite that shows it and freed when the last one
// lets go. The pixels are kept so the GPU copy can be remade when the device
// changes.
class Texture : public TextureSource {
public:
    static constexpr std::array<std::string_view, 1> kExtensions{".png"};
    static std::shared_ptr<Texture> LoadFromFile(const std::filesystem::path& file,
                                                 std::string_view resourcePath);
    static std::shared_ptr<Texture> FromPixels(const PixelBuffer& pixels, std::string name = {});

    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return textureName; }
    int width() const override;
    int height() const override;
    SDL_Texture* Handle() override;
    // Alpha at a pixel (0..255), for alpha-tested hits; 0 outside.
    uint8_t AlphaAt(int x, int y) const;
    // Replaces the pixels (same or new size).
    void SetPixels(const PixelBuffer& pixels);

private:
    Texture(SDL_Surface* surface, std::string name);
    SDL_Surface* surface = nullptr; // RGBA32
    SDL_Texture* handle = nullptr;
    uint64_t handleGeneration = 0;
    std::string textureName;
};

} // namespace engine
