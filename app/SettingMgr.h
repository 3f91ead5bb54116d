#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SettingCanvas;

// The scene's way to its settings screen: the settings buttons of the title,
// the editor and the studio open it through Instance(). The first live
// manager is the instance (one of an unloaded scene does not count).
class SettingMgr : public engine::Behaviour {
    WENDLE_COMPONENT(SettingMgr)
public:
    static SettingMgr* Instance() { return instance.Get(); }

    engine::Ref<SettingCanvas> settingCanvas;

    void OpenSetting();

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    static void ResetStatics() { instance.Reset(); }

private:
    static inline engine::Ref<SettingMgr> instance;
};
