#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/HitChanges.h"

#include <cstdint>
#include <memory>

namespace engine {

class Material;
class Painter;
class RectTransform;

// Something a canvas draws in its object's rectangle (image, text), with a
// colour and whether it catches the pointer (raycastTarget). Changes bump
// the render counter so still frames are skipped.
class Graphic : public Component {
public:
    Graphic* AsGraphic() override { return this; }
    Graphic();
    Graphic(const Graphic& other);
    ~Graphic() override;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    Color color() const { return tint; }
    void SetColor(Color c);
    // A widget's state tint (pressed, disabled...) multiplied into the colour
    // when drawn, so the graphic keeps its own colour.
    Color stateTint() const { return stateColor; }
    void SetStateTint(Color c);
    Color drawColor() const { return tint * stateColor; }
    bool raycastTarget() const { return catchesPointer; }
    void SetRaycastTarget(bool value) {
        if (catchesPointer != value)
            HitChanges::Bump();
        catchesPointer = value;
    }
    const std::shared_ptr<Material>& material() const { return mat; }
    void SetMaterial(std::shared_ptr<Material> m);
    RectTransform& rectTransform() const;

    virtual void Draw(Painter& painter, RectTransform& rect) = 0;
    // Whether a point in local space hits it (its rectangle by default).
    virtual bool HitsLocalPoint(Vector2 local) const;
    // What it wants to be laid out at (native size; text's measured size).
    virtual Vector2 PreferredSize() const;
    // Where its last drawing reaches in local space: its rectangle, or more
    // for text that overflows it.
    virtual Rect DrawnLocalRect(const RectTransform& rect) const;
    // Changes with every change of how it looks (a cached subtree compares it).
    uint64_t version() const { return changeVersion; }

protected:
    void MarkChanged();

private:
    bool isEnabled = true;
    Color tint = Color::White();
    Color stateColor = Color::White();
    bool catchesPointer = true;
    std::shared_ptr<Material> mat;
    uint64_t changeVersion = 0;
};

} // namespace engine
