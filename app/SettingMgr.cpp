#include "app/SettingMgr.h"

#include "app/SettingCanvas.h"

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
