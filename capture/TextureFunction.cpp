/*
 * Turns a drawn render target into a texture, and a texture into a square sprite. Each step
 * returns null when it cannot go on, and the sprite step passes a null texture through as null.
 */
#include "capture/TextureFunction.h"

#include "engine/core/Log.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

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
    std::optional<engine::PixelBuffer> pixels = source.ReadPixelsScaled(size, size);
    if (!pixels) {
        engine::Log::Error("[TextureFunction.GetTextureFromRender] the picture cannot be read");
        return nullptr;
    }
    // Must come before the texture is made, or half-transparent edges would be darkened twice when
    // drawn.
    pixels->Unpremultiply(); // drawn pictures are premultiplied, textures are not
    return engine::Texture::FromPixels(*pixels, "CharacterCapture");
}

std::shared_ptr<engine::Sprite>
TextureFunction::GetTexture2dToSprite(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture)
        return nullptr;
    const int w = texture->width(), h = texture->height();
    // The largest centred square: 640 x 480 gives x = 320 - 240 = 80 and side 480. A texture that
    // is already square is taken whole.
    engine::Rect square = w < h ? engine::Rect{0, float(h / 2 - w / 2), float(w), float(w)}
                                : engine::Rect{float(w / 2 - h / 2), 0, float(h), float(h)};
    return engine::Sprite::Create(texture, square, {0.5f, 0.5f}, 100, {}, texture->name());
}
