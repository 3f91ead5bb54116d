/*
 * Measures and arranges child rectangles in rows, columns or grids, and fits a rectangle to its
 * content. CalculateLayout works out the preferred size from the children, and SetLayout then
 * places them inside the size the rectangle really has. ContentSizeFitter links the two by turning
 * the preferred size into the actual one. Inactive children and those without a RectTransform take
 * no space.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

std::vector<RectTransform*> Children(const GameObject& go) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < go.childCount(); ++i) {
        GameObject* c = go.GetChild(i);
        if (c->activeSelf())
            if (auto* rt = c->GetComponent<RectTransform>())
                out.push_back(rt);
    }
    return out;
}

// Puts a child's rectangle with its top-left corner at (x, y) below the
// parent's top-left corner.
void PlaceTopLeft(RectTransform& child, float x, float y, Vector2 size) {
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    Vector2 p = child.pivot();
    // The anchored position locates the pivot, and y runs up. A 100 x 40 child with pivot {0.5,
    // 0.5} placed at (10, 20) gets {60, -40}.
    child.SetAnchoredPosition({x + size.x * p.x, -(y + size.y * (1 - p.y))});
}

} // namespace

void LinearLayoutGroup::CalculateLayout() {
    float along = 0, across = 0;
    auto children = Children(gameObject());
    for (size_t i = 0; i < children.size(); ++i) {
        Vector2 s = children[i]->size();
        // Spacing lies only between children: three of height 30 with spacing 5 add up to 100.
        along += (axis == LayoutAxis::Vertical ? s.y : s.x) + (i > 0 ? spacing : 0);
        across = std::max(across, axis == LayoutAxis::Vertical ? s.x : s.y);
    }
    preferred =
        axis == LayoutAxis::Vertical
            ? Vector2{across + padding.left + padding.right, along + padding.top + padding.bottom}
            : Vector2{along + padding.left + padding.right, across + padding.top + padding.bottom};
}

void LinearLayoutGroup::SetLayout() {
    auto* self = gameObject().GetComponent<RectTransform>();
    if (self == nullptr)
        return;
    Vector2 area = self->size();
    float cursor = axis == LayoutAxis::Vertical ? padding.top : padding.left;
    // The room across the axis inside the padding. A child stretched to it gets a centring offset
    // of 0, so both options can be on together.
    float crossSpace = axis == LayoutAxis::Vertical ? area.x - padding.left - padding.right
                                                    : area.y - padding.top - padding.bottom;
    for (RectTransform* child : Children(gameObject())) {
        Vector2 s = child->size();
        if (axis == LayoutAxis::Vertical) {
            if (controlChildCrossSize)
                s.x = crossSpace;
            float x = padding.left + (centerCross ? (crossSpace - s.x) / 2 : 0);
            PlaceTopLeft(*child, x, cursor, s);
            cursor += s.y + spacing;
        } else {
            if (controlChildCrossSize)
                s.y = crossSpace;
            float y = padding.top + (centerCross ? (crossSpace - s.y) / 2 : 0);
            PlaceTopLeft(*child, cursor, y, s);
            cursor += s.x + spacing;
        }
    }
}

int GridLayoutGroup::Columns() const {
    if (columns > 0)
        return columns;
    auto* self = gameObject().GetComponent<RectTransform>();
    // Without a rectangle the width is that of one cell, which gives one column.
    float width = self ? self->size().x - padding.left - padding.right : cellSize.x;
    // Columns need one gap fewer than cells, so one spacing is added to the width before dividing:
    // width 320 with cells of 100 and spacing 10 gives 330 / 110 = 3. A width too small for one
    // cell still gives one column, which keeps the divisions by the count valid.
    return std::max(1,
                    static_cast<int>(std::floor((width + spacing.x) / (cellSize.x + spacing.x))));
}

void GridLayoutGroup::CalculateLayout() {
    int n = static_cast<int>(Children(gameObject()).size());
    int cols = Columns();
    // Rounds up: 7 children in 3 columns take 3 rows. With no children there are 0 rows, and the
    // gap counts below are held at 0.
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
    for (RectTransform* child : Children(gameObject())) {
        int row = i / cols, col = i % cols;
        PlaceTopLeft(*child, padding.left + col * (cellSize.x + spacing.x),
                     padding.top + row * (cellSize.y + spacing.y), cellSize);
        ++i;
    }
}

void ContentSizeFitter::CalculateLayout() {
    auto* self = gameObject().GetComponent<RectTransform>();
    if (self == nullptr)
        return;
    Vector2 want;
    // The group is calculated here first, so the result does not depend on which component of this
    // object the pass reaches first. A group takes precedence over a graphic on the same object.
    if (auto* linear = gameObject().GetComponent<LinearLayoutGroup>()) {
        linear->CalculateLayout();
        want = linear->preferredSize();
    } else if (auto* grid = gameObject().GetComponent<GridLayoutGroup>()) {
        grid->CalculateLayout();
        want = grid->preferredSize();
    } else if (auto* g = gameObject().GetComponent<Graphic>()) {
        want = g->PreferredSize();
    } else {
        return;
    }
    // Differences up to 0.01 are ignored, so rounding does not resize the rectangle again in each
    // pass.
    if (horizontalFit == FitMode::PreferredSize && std::fabs(self->size().x - want.x) > 0.01f)
        self->SetSizeWithCurrentAnchors(0, want.x);
    if (verticalFit == FitMode::PreferredSize && std::fabs(self->size().y - want.y) > 0.01f)
        self->SetSizeWithCurrentAnchors(1, want.y);
}

} // namespace engine
