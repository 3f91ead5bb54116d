#include "app/SettingMgr.h"

#include "app/SettingCanvas.h"
#include "engine/core/ResetRegistry.h"

void SettingMgr::Awake() {
    if (!instance)
        instance = this;
}

void SettingMgr::OnDestroy() {
    if (instance.Get() == this)
        instance.Reset();
}

void SettingMgr::OpenSetting() {
    if (settingCanvas)
        settingCanvas->OpenSetting();
}

void SettingMgr::RemapReferences(const engine::CloneMap& map) {
    settingCanvas = map.Map(settingCanvas);
}

// Tests start each case from a clean slot (the game itself never clears it).
WENDLE_RESET_WITH_WORLD(SettingMgr::ResetStatics);
