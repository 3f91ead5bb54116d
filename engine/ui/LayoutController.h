#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

class GameObject;
class RectTransform;

// Something that sizes or places rectangles in the layout pass, after
// LateUpdate: CalculateLayout runs bottom-up (children before parents),
// SetLayout top-down.
class LayoutController : public Component {
public:
    LayoutController();
    LayoutController(const LayoutController& other);
    ~LayoutController() override;

    virtual void CalculateLayout() {}
    virtual void SetLayout() {}

    // Every layout controller alive, in no order: the layout passes walk
    // only the branches of the UI that hold one.
    static const std::vector<LayoutController*>& Live();

protected:
    // The active children of `object` that have rectangles, in order.
    static std::vector<RectTransform*> LaidOutChildren(const GameObject& object);
    // Puts a child's rectangle with its top-left corner at (x, y) below the
    // parent's top-left corner (y counted downwards).
    static void PlaceTopLeft(RectTransform& child, float x, float y, Vector2 size);
};

// Space kept free inside a rectangle's edges, in its units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

enum class LayoutAxis { Horizontal, Vertical };

} // namespace engine
