#pragma once

#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

class Sprite;

// Draws a sprite at its object's transform: the pivot sits at the object's
// position, one unit is pixelsPerUnit sprite pixels. Colour tints and fades
// (alpha); flips mirror about the pivot.
class SpriteRenderer : public Renderer {
    WENDLE_COMPONENT(SpriteRenderer)
public:
    const std::shared_ptr<Sprite>& sprite() const { return spr; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Loads by resource path; logs and shows nothing when missing.
    void SetSprite(std::string_view resourcePath);
    Color color() const { return tint; }
    void SetColor(Color c);
    bool flipX() const { return flipH; }
    bool flipY() const { return flipV; }
    void SetFlipX(bool value);
    void SetFlipY(bool value);
    // The sprite's name for the object tree dump ("" when none).
    std::string spriteName() const;

    void Draw(Painter& painter) override;
    void DrawAhead(Painter& painter) override;
    Rect LocalBounds() const override;

private:
    std::shared_ptr<Sprite> spr;
    Color tint = Color::White();
    bool flipH = false;
    bool flipV = false;
};

} // namespace engine
