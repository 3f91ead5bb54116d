#pragma once

#include "engine/core/Math.h"
#include "engine/ui/LayoutController.h"

namespace engine {

// Lines its active children up in a row or a column, from the top-left,
// with padding and spacing; children keep their sizes unless the group
// controls them (then they share the group's cross size). Its preferred size
// (for a content size fitter) is what the children need.
class LinearLayoutGroup : public LayoutController {
    WENDLE_COMPONENT(LinearLayoutGroup)
public:
    LayoutAxis axis = LayoutAxis::Vertical;
    Padding padding;
    float spacing = 0;
    // Stretch children across the group (width of a column, height of a row).
    bool controlChildCrossSize = false;
    // Centre children across the group instead of starting at its top/left.
    bool centerCross = false;

    Vector2 preferredSize() const { return preferred; }
    void CalculateLayout() override;
    void SetLayout() override;

private:
    Vector2 preferred;
};

} // namespace engine
