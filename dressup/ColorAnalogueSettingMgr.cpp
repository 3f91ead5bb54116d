/*
 * Passes the set-up and open calls on to the popup canvas, and does nothing for either while no
 * canvas is bound.
 */
#include "dressup/ColorAnalogueSettingMgr.h"

#include "dressup/CustomColorAnalogueSettingPopupCanvas.h"

void ColorAnalogueSettingMgr::InitMgr() {
    if (popupCanvas)
        popupCanvas->InitCanavs();
}

void ColorAnalogueSettingMgr::OpenSetting(const CustomItemData& _cItemData,
                                          const engine::Color& current) {
    if (popupCanvas)
        popupCanvas->OpenCanvas(_cItemData, current);
}

void ColorAnalogueSettingMgr::RemapReferences(const engine::CloneMap& map) {
    popupCanvas = map.Map(popupCanvas);
}
