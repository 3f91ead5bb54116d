/*
 * Resizes a rectangle to what its content asks for, taking the first of a linear group, a grid or
 * a graphic on the same object, and does nothing when it finds none.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ContentSizeFitter::CalculateLayout() {
    auto* self = gameObject().GetComponent<RectTransform>();
    if (self == nullptr)
        return;
    Vector2 want;
    if (auto* linear = gameObject().GetComponent<LinearLayoutGroup>()) {
        // Measured here so that the preferred size is current whichever of the two components the
        // layout pass reaches first.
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
    // The tolerance keeps rounding from resizing on each pass: 100.004 against 100 is left alone.
    if (horizontalFit == FitMode::PreferredSize && std::fabs(self->size().x - want.x) > 0.01f)
        self->SetSizeWithCurrentAnchors(0, want.x);
    if (verticalFit == FitMode::PreferredSize && std::fabs(self->size().y - want.y) > 0.01f)
        self->SetSizeWithCurrentAnchors(1, want.y);
}

} // namespace engine
