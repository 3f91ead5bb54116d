#pragma once

#include "engine/ui/Graphic.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

// Shows a sprite in its rectangle, tinted by its colour; with no sprite it
// fills the rectangle with the colour (a panel, a blocking backdrop).
// Simple stretches the sprite's canvas over the rectangle (a trimmed sprite
// keeps its place); preserveAspect fits it inside instead. Sliced keeps the
// 9-slice borders. Filled shows fillAmount of it from the origin side.
class Image : public Graphic {
    WENDLE_COMPONENT(Image)
public:
    const std::shared_ptr<Sprite>& sprite() const { return spr; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Loads by resource path; a missing one is logged and shows nothing.
    void SetSprite(std::string_view resourcePath);
    std::string spriteName() const;
    ImageType type() const { return imageType; }
    void SetType(ImageType t);
    bool preserveAspect() const { return keepAspect; }
    void SetPreserveAspect(bool value);
    float fillAmount() const { return fill; }
    void SetFillAmount(float value);
    FillMethod fillMethod() const { return method; }
    void SetFillMethod(FillMethod m);
    // Filled from the right (horizontal) or the top (vertical) instead.
    void SetFillOrigin(bool fromEnd);
    // The sprite's canvas size in pixels (canvas units) becomes the rectangle's size.
    void SetNativeSize();

    void Draw(Painter& painter, RectTransform& rect) override;
    bool HitsLocalPoint(Vector2 local) const override;
    Vector2 PreferredSize() const override;

private:
    Rect DrawRect(const Rect& r) const;
    std::shared_ptr<Sprite> spr;
    ImageType imageType = ImageType::Simple;
    bool keepAspect = false;
    float fill = 1;
    FillMethod method = FillMethod::Horizontal;
    bool fillFromEnd = false;
};

} // namespace engine
