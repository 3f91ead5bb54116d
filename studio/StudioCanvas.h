#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class StudioObjectTrashPanel;

// The studio screen over the stage: item panels, buttons and the trash band.
class StudioCanvas : public engine::Behaviour {
    WENDLE_COMPONENT(StudioCanvas)
public:
    engine::Ref<StudioObjectTrashPanel> trashPanel;

    void InitCanvas();
    void ActiveCanvas(bool _b);
    void UpdateCanvas();

    void RemapReferences(const engine::CloneMap& map) override;
};
