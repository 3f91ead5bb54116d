#include "dressup/ColorAnalogueSettingMgr.h"

#include "dressup/CustomColorAnalogueSettingPopupCanvas.h"

void ColorAnalogueSettingMgr::InitMgr() {
    if (popupCanvas)
        popupCanvas->InitCanavs();
}

void ColorAnalogueSettingMgr::OpenSetting(const CustomItemData& _cItemData) {
    if (popupCanvas)
        popupCanvas->OpenCanvas(_cItemData);
}

void ColorAnalogueSettingMgr::RemapReferences(const engine::CloneMap& map) {
    popupCanvas = map.Map(popupCanvas);
}
