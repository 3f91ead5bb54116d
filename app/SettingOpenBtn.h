#pragma once

#include "engine/core/Component.h"

// A settings button: "click", then the scene's settings screen opens.
class SettingOpenBtn : public engine::Behaviour {
    WENDLE_COMPONENT(SettingOpenBtn)
public:
    void Start() override;
    void OnClick();
};
