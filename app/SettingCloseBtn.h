#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SettingCanvas;

// The settings screen's close button: "click", then the screen is hidden.
class SettingCloseBtn : public engine::Behaviour {
    WENDLE_COMPONENT(SettingCloseBtn)
public:
    engine::Ref<SettingCanvas> settingCanvas;

    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
