/*
 * Hooks the settings buttons to their Button's click at Start. The open button goes through the
 * scene's SettingMgr, while the close button calls the canvas it was given.
 */
#include "app/SettingCanvas.h"
#include "app/SettingCloseBtn.h"
#include "app/SettingMgr.h"
#include "app/SettingOpenBtn.h"
#include "audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void SettingOpenBtn::Start() {
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        // The button may outlive this component, so the listener checks a Ref instead of using a
        // bare this.
        engine::Ref<SettingOpenBtn> self(this);
        button->onClick.AddListener([self] {
            if (self)
                self->OnClick();
        });
    }
}

void SettingOpenBtn::OnClick() {
    SoundManager::Instance()->PlaySFX("click");
    if (SettingMgr* mgr = SettingMgr::Instance())
        mgr->OpenSetting();
}

void SettingCloseBtn::Start() {
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        engine::Ref<SettingCloseBtn> self(this);
        button->onClick.AddListener([self] {
            // No sound is played here because CloseSetting plays the click itself.
            if (self && self->settingCanvas)
                self->settingCanvas->CloseSetting();
        });
    }
}

void SettingCloseBtn::RemapReferences(const engine::CloneMap& map) {
    settingCanvas = map.Map(settingCanvas);
}
