#pragma once

#include "engine/core/Math.h"
#include "engine/ui/LayoutController.h"

namespace engine {

class RectTransform;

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

// Places active children in a grid of equal cells, row by row from the
// top-left, `columns` to a row (0: as many as fit the width).
class GridLayoutGroup : public LayoutController {
    WENDLE_COMPONENT(GridLayoutGroup)
public:
    Padding padding;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    int columns = 0;

    Vector2 preferredSize() const { return preferred; }
    void CalculateLayout() override;
    void SetLayout() override;

private:
    int Columns() const;
    Vector2 preferred;
};

enum class FitMode { Unconstrained, PreferredSize };

// Sets its rectangle to its preferred size: a layout group's on the same
// object, else its graphic's (text measured, image native size).
class ContentSizeFitter : public LayoutController {
    WENDLE_COMPONENT(ContentSizeFitter)
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;
    void CalculateLayout() override;
};

} // namespace engine
