/*
 * Lays children out in equal cells: CalculateLayout stores the size the grid would like and
 * SetLayout places the children, both taking the column count from Columns.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayoutGroup::Columns() const {
    if (columns > 0)
        return columns;
    auto* self = gameObject().GetComponent<RectTransform>();
    float width = self ? self->size().x - padding.left - padding.right : cellSize.x;
    // n cells need only n - 1 gaps, so one gap is added before dividing: width 320, cells 100 and
    // spacing 10 give 330 / 110 = 3. At least 1, as the callers divide by it.
    return std::max(1,
                    static_cast<int>(std::floor((width + spacing.x) / (cellSize.x + spacing.x))));
}

void GridLayoutGroup::CalculateLayout() {
    int n = static_cast<int>(LaidOutChildren(gameObject()).size());
    int cols = Columns();
    // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows, and no children give 0.
    int rows = (n + cols - 1) / cols;
    int usedCols = std::min(n, cols);
    preferred = {padding.left + padding.right + usedCols * cellSize.x +
                     std::max(0, usedCols - 1) * spacing.x,
                 padding.top + padding.bottom + rows * cellSize.y +
                     std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::SetLayout() {
    int cols = Columns();
    int i = 0;
    for (RectTransform* child : LaidOutChildren(gameObject())) {
        int row = i / cols, col = i % cols;
        PlaceTopLeft(*child, padding.left + col * (cellSize.x + spacing.x),
                     padding.top + row * (cellSize.y + spacing.y), cellSize);
        ++i;
    }
}

} // namespace engine
