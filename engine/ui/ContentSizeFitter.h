#pragma once

#include "engine/ui/LayoutController.h"

namespace engine {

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
