#pragma once

#include "engine/core/GameObject.h"

// A studio control's way into the editor through the animated transition.
class StudioToCustomTween : public engine::Behaviour {
    WENDLE_COMPONENT(StudioToCustomTween)
public:
    void ToCustom();
};
