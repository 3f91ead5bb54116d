#pragma once

#include <memory>

namespace engine {
class RenderTexture;
class Sprite;
class Texture;
} // namespace engine

// Texture helpers of the doll captures: a drawn render target read back
// into a plain texture of its own, and a texture shown as a square sprite.
class TextureFunction {
public:
    // A new readable texture of size x size holding the source, scaled. The
    // source is copied into a temporary target of that size (unless it has
    // that size already), read back with straight alpha, and the temporary
    // target is released; the active target stays what it was. None (logged)
    // when no display is open or the size is not positive.
    static std::shared_ptr<engine::Texture> GetTextureFromRender(engine::RenderTexture& source,
                                                                 int size);
    // A sprite of the largest centred square of the texture, pivot at its
    // centre; none for no texture.
    static std::shared_ptr<engine::Sprite>
    GetTexture2dToSprite(const std::shared_ptr<engine::Texture>& texture);
};
