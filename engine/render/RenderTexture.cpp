/*
 * Makes an SDL render target on demand and reads it back. Handle is the gate that drawing and
 * reading go through: it creates the target on first use, and again once the device's generation
 * no longer matches handleGeneration, in which case the picture starts out transparent. Pixels
 * read back stay premultiplied; the two PNG methods undo that before encoding.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <algorithm>

namespace engine {

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
    return std::shared_ptr<RenderTexture>(
        new RenderTexture(std::clamp(width, 1, 8192), std::clamp(height, 1, 8192)));
}

RenderTexture::~RenderTexture() {
    // A handle from an earlier generation is left alone, since SDL frees a renderer's textures
    // together with the renderer.
    if (handle && handleGeneration == RenderDevice::generation() && RenderDevice::IsOpen()) {
        RenderDevice::DestroyTexture(handle);
    }
}

bool RenderTexture::lost() const {
    return handle == nullptr || handleGeneration != RenderDevice::generation();
}

SDL_Texture* RenderTexture::Handle() {
    if (!RenderDevice::IsOpen())
        return nullptr;
    if (!lost())
        return handle;
    // A failed attempt leaves handle null, so lost() stays true and the next call tries again.
    handle = SDL_CreateTexture(RenderDevice::renderer(), SDL_PIXELFORMAT_RGBA32,
                               SDL_TEXTUREACCESS_TARGET, w, h);
    handleGeneration = RenderDevice::generation();
    if (handle == nullptr) {
        Log::Error("[RenderTexture.Handle] cannot make a {}x{} target: {}", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = RenderDevice::renderer();
    // A new SDL target has undefined contents, so it is cleared first. The caller's target is put
    // back because this can run in the middle of drawing.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, handle);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_SetRenderTarget(r, previous);
    RenderDevice::TextureChanged(handle);
    return handle;
}

std::optional<PixelBuffer> RenderTexture::ReadPixels() {
    SDL_Texture* t = Handle();
    if (t == nullptr) {
        Log::Error("[RenderTexture.ReadPixels] no display is open");
        return std::nullopt;
    }
    return RenderDevice::ReadPixels(t);
}

std::optional<PixelBuffer> RenderTexture::ReadPixelsScaled(int width, int height) {
    if (width == w && height == h)
        return ReadPixels();
    SDL_Renderer* r = RenderDevice::renderer();
    SDL_Texture* from = Handle();
    // Create clamps the size, so a request for 10000 × 0 comes back as 8192 × 1.
    std::shared_ptr<RenderTexture> scaled = Create(width, height);
    SDL_Texture* to = scaled->Handle();
    if (r == nullptr || from == nullptr || to == nullptr) {
        Log::Error("[RenderTexture.ReadPixelsScaled] the pictures cannot be made");
        return std::nullopt;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(from, &blend);
    SDL_SetRenderTarget(r, to);
    // Blending would multiply the premultiplied colours by alpha a second time; without it the
    // four channels are copied as they are. The texture's own mode returns after the copy.
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, from, nullptr, nullptr);
    SDL_SetTextureBlendMode(from, blend);
    SDL_SetRenderTarget(r, previous);
    return scaled->ReadPixels();
    // `scaled` is released here: the temporary picture lives only for the copy.
}

std::vector<uint8_t> RenderTexture::EncodeToPng() {
    auto pixels = ReadPixels();
    if (!pixels)
        return {};
    pixels->Unpremultiply();
    return pixels->EncodePng();
}

bool RenderTexture::SaveToFile(const std::filesystem::path& png) {
    auto pixels = ReadPixels();
    if (!pixels)
        return false;
    pixels->Unpremultiply();
    return pixels->SavePng(png);
}

} // namespace engine
