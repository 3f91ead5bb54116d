#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <optional>

namespace engine {

class Canvas;
class GameObject;

// A UI object's rectangle relative to its parent's: anchors (0..1 of the
// parent rectangle), pivot (0..1, origin bottom-left), the pivot's offset
// from the anchors, and the size beyond the anchors' span. It drives its
// object's local position, so a parent's resize moves its children. Units
// are canvas units (reference pixels on a screen canvas), y up.
class RectTransform : public Component {
    WENDLE_COMPONENT(RectTransform)
public:
    RectTransform* AsRectTransform() override { return this; }
    Vector2 anchorMin() const { return aMin; }
    Vector2 anchorMax() const { return aMax; }
    Vector2 pivot() const { return piv; }
    Vector2 anchoredPosition() const { return anchored; }
    Vector2 sizeDelta() const { return delta; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Anchors and offsets to fill the parent (with margins left, bottom, right, top).
    void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Sets the size along one axis (0: x, 1: y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in the object's local space (the pivot at 0,0).
    Rect rect() const;
    Vector2 size() const { return {rect().width, rect().height}; }
    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector2 out[4]) const;
    // The rectangle on the picture in pixels, top-left origin (axis-aligned bounds).
    Rect ScreenRect() const;
    // A picture pixel (top-left origin) in this rectangle's local space; false
    // when there is no canvas to map through.
    bool ScreenPointToLocal(Vector2 screenPx, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screenPx) const;

    // Writes the local position from the anchors, here and below.
    void Apply();

    // The centre of an object on the picture (pixels, top-left origin): a UI
    // rectangle's centre, or a world object's position through the main
    // camera. None when it cannot be seen by either.
    static std::optional<Vector2> ScreenCenterOf(const GameObject& object);
    // The canvas this rectangle draws in.
    Canvas* canvas() const;

private:
    Rect ParentRect() const;
    void ApplySelf();
    Vector2 aMin{0.5f, 0.5f}, aMax{0.5f, 0.5f}, piv{0.5f, 0.5f};
    Vector2 anchored{};
    Vector2 delta{100, 100};
    // The rectangle the children were last placed against.
    std::optional<Rect> laidOut;
};

} // namespace engine
