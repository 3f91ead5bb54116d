#pragma once

#include "engine/core/GameObject.h"

// The title's way into the studio: a tap ends the title, plays "click" and
// loads "Studio".
class StudioOpenBtn : public engine::Behaviour {
    WENDLE_COMPONENT(StudioOpenBtn)
public:
    void Start() override;
    void OnClick();
};
