#pragma once

#include "engine/core/Component.h"
#include "engine/ui/HitChanges.h"

namespace engine {

// Clips its children's drawing and pointer hits to its rectangle (the
// viewport of a scroll view or list).
class RectMask : public Component {
    WENDLE_COMPONENT(RectMask)
public:
    RectMask* AsRectMask() override { return this; }
    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value) {
        if (isEnabled != value)
            HitChanges::Bump();
        isEnabled = value;
    }

private:
    bool isEnabled = true;
};

} // namespace engine
