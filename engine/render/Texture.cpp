#include "engine/render/Texture.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/render/RenderChanges.h"
#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

std::shared_ptr<Texture> Texture::LoadFromFile(const std::filesystem::path& file,
                                               std::string_view resourcePath) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) {
        Log::Error("[Texture.LoadFromFile] cannot read {}: {}", file.string(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        Log::Error("[Texture.LoadFromFile] cannot convert {}: {}", file.string(), SDL_GetError());
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(rgba, std::string(resourcePath)));
}

std::shared_ptr<Texture> Texture::FromPixels(const PixelBuffer& pixels, std::string name) {
    WENDLE_ASSERT(!pixels.empty(), "a texture needs at least one pixel");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pixels.width(), pixels.height(), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    WENDLE_ASSERT(s != nullptr, "out of memory for a texture");
    for (int y = 0; y < pixels.height(); ++y)
        SDL_memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                   pixels.data() + y * pixels.pitch(), static_cast<size_t>(pixels.pitch()));
    return std::shared_ptr<Texture>(new Texture(s, std::move(name)));
}

Texture::Texture(SDL_Surface* s, std::string name) : surface(s), textureName(std::move(name)) {}

Texture::~Texture() {
    if (handle && handleGeneration == RenderDevice::generation() && RenderDevice::IsOpen())
        SDL_DestroyTexture(handle);
    SDL_FreeSurface(surface);
}

int Texture::width() const {
    return surface->w;
}
int Texture::height() const {
    return surface->h;
}

SDL_Texture* Texture::Handle() {
    if (!RenderDevice::IsOpen())
        return nullptr;
    if (handle && handleGeneration == RenderDevice::generation())
        return handle;
    handle = SDL_CreateTextureFromSurface(RenderDevice::renderer(), surface);
    handleGeneration = RenderDevice::generation();
    if (handle == nullptr) {
        Log::Error("[Texture.Handle] cannot upload '{}': {}", textureName, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    return handle;
}

uint8_t Texture::AlphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h)
        return 0;
    return static_cast<const uint8_t*>(surface->pixels)[y * surface->pitch + x * 4 + 3];
}

void Texture::SetPixels(const PixelBuffer& pixels) {
    WENDLE_ASSERT(!pixels.empty(), "a texture needs at least one pixel");
    if (handle && handleGeneration == RenderDevice::generation() && RenderDevice::IsOpen())
        SDL_DestroyTexture(handle);
    handle = nullptr;
    SDL_FreeSurface(surface);
    surface = SDL_CreateRGBSurfaceWithFormat(0, pixels.width(), pixels.height(), 32,
                                             SDL_PIXELFORMAT_RGBA32);
    WENDLE_ASSERT(surface != nullptr, "out of memory for a texture");
    for (int y = 0; y < pixels.height(); ++y)
        SDL_memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                   pixels.data() + y * pixels.pitch(), static_cast<size_t>(pixels.pitch()));
    RenderChanges::Bump();
}

} // namespace engine
