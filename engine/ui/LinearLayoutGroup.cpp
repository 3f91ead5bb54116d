/*
 * Runs through the children from LaidOutChildren twice, in two separate steps. CalculateLayout
 * adds up their current sizes into the preferred size; SetLayout moves a cursor from the starting
 * padding and places each child there. SetLayout does not read the preferred size, so children
 * longer than the group simply run past its end.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void LinearLayoutGroup::CalculateLayout() {
    float along = 0, across = 0;
    auto children = LaidOutChildren(gameObject());
    for (size_t i = 0; i < children.size(); ++i) {
        Vector2 s = children[i]->size();
        // Spacing goes between children, not before the first: three children of 20 with spacing 5
        // need 70.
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
    float crossSpace = axis == LayoutAxis::Vertical ? area.x - padding.left - padding.right
                                                    : area.y - padding.top - padding.bottom;
    for (RectTransform* child : LaidOutChildren(gameObject())) {
        Vector2 s = child->size();
        if (axis == LayoutAxis::Vertical) {
            // The cross size is replaced before the offset is worked out, so a stretched child
            // gets a centring offset of 0.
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

} // namespace engine
