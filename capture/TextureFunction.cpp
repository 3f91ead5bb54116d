#include "capture/TextureFunction.h"

#include "engine/core/Log.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <SDL.h>

std::shared_ptr<engine::Texture>
TextureFunction::GetTextureFromRender(engine::RenderTexture& source, int size) {
    if (size <= 0) {
        engine::Log::Error("[TextureFunction.GetTextureFromRender] size {} is not positive", size);
        return nullptr;
    }
    if (!engine::RenderDevice::IsOpen()) {
        engine::Log::Error("[TextureFunction.GetTextureFromRender] no display is open");
        return nullptr;
    }
    std::optional<engine::PixelBuffer> pixels;
    if (source.width() == size && source.height() == size) {
        pixels = source.ReadPixels();
    } else {
        SDL_Renderer* r = engine::RenderDevice::renderer();
        SDL_Texture* from = source.Handle();
        std::shared_ptr<engine::RenderTexture> scaled = engine::RenderTexture::Create(size, size);
        SDL_Texture* to = scaled->Handle();
        if (from == nullptr || to == nullptr) {
            engine::Log::Error(
                "[TextureFunction.GetTextureFromRender] the pictures cannot be made");
            return nullptr;
        }
        SDL_Texture* previous = SDL_GetRenderTarget(r);
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(from, &blend);
        SDL_SetRenderTarget(r, to);
        SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r, from, nullptr, nullptr);
        SDL_SetTextureBlendMode(from, blend);
        SDL_SetRenderTarget(r, previous);
        pixels = scaled->ReadPixels();
        // `scaled` is released here: the temporary target lives only for the copy.
    }
    if (!pixels) {
        engine::Log::Error("[TextureFunction.GetTextureFromRender] the picture cannot be read");
        return nullptr;
    }
    pixels->Unpremultiply(); // drawn pictures are premultiplied, textures are not
    return engine::Texture::FromPixels(*pixels, "CharacterCapture");
}

std::shared_ptr<engine::Sprite>
TextureFunction::GetTexture2dToSprite(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture)
        return nullptr;
    const int w = texture->width(), h = texture->height();
    engine::Rect square = w < h ? engine::Rect{0, float(h / 2 - w / 2), float(w), float(w)}
                                : engine::Rect{float(w / 2 - h / 2), 0, float(h), float(h)};
    return engine::Sprite::Create(texture, square, {0.5f, 0.5f}, 100, {}, texture->name());
}
