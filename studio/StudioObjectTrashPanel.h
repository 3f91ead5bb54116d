#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>

class StudioObject;
namespace engine {
class RectTransform;
}

// The trash band of the studio screen, shown while an object is held. A
// release strictly inside its height band, anywhere across the screen's
// width, deletes the held object (through onRemove, which the screen
// content wires to the studio's delete command).
class StudioObjectTrashPanel : public engine::Behaviour {
    WENDLE_COMPONENT(StudioObjectTrashPanel)
public:
    engine::Ref<engine::RectTransform> rectTr;
    std::function<void(StudioObject&)> onRemove;

    void ActivePanel(bool _b);
    // The drop test at a picture pixel (top-left origin); answers whether
    // the object was deleted.
    bool CheckRemove(StudioObject& obj, float x, float y);
    // Whether a picture row (y, top-left origin) is strictly inside the band.
    bool InBand(float y) const;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
