#pragma once

#include "engine/core/Math.h"
#include "engine/ui/LayoutController.h"

namespace engine {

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

} // namespace engine
