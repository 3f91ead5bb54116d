#pragma once

#include "engine/core/Component.h"

namespace engine {

// Something that sizes or places rectangles in the layout pass, after
// LateUpdate: CalculateLayout runs bottom-up (children before parents),
// SetLayout top-down.
class LayoutController : public Component {
public:
    virtual void CalculateLayout() {}
    virtual void SetLayout() {}
};

// Space kept free inside a rectangle's edges, in its units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

enum class LayoutAxis { Horizontal, Vertical };

} // namespace engine
