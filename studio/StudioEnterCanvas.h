#pragma once

#include "engine/core/Component.h"

// The notice shown over the studio screen when the studio opens.
class StudioEnterCanvas : public engine::Behaviour {
    WENDLE_COMPONENT(StudioEnterCanvas)
public:
    void InitCanvas();
    void ActiveCanvas(bool _b);
};
