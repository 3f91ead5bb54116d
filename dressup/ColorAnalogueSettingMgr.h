#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

struct CustomItemData;
class CustomColorAnalogueSettingPopupCanvas;

// Holds the colour-slider popup of the editor and opens it for an item.
class ColorAnalogueSettingMgr : public engine::Behaviour {
    WENDLE_COMPONENT(ColorAnalogueSettingMgr)
public:
    engine::Ref<CustomColorAnalogueSettingPopupCanvas> popupCanvas;

    void InitMgr();
    void OpenSetting(const CustomItemData& _cItemData, const engine::Color& current);
    void UpdateMgr() {}

    void RemapReferences(const engine::CloneMap& map) override;
};
