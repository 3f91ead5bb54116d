/*
 * Shows and hides the settings screen by switching its game object, and lets the enable and
 * disable callbacks do the rest. OnEnable registers the blocking screen and refreshes the
 * controls; OnDisable and OnDestroy take the registration back. Volumes live in SoundManager and
 * the language in LanguageManager, so the canvas keeps just the last volumes it showed.
 */
#include "app/SettingCanvas.h"

#include "app/GameQuit.h"
#include "audio/SoundManager.h"
#include "audio/SoundMuteButton.h"
#include "consent/PermissionManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "ui/LanguageManager.h"

void SettingCanvas::ActiveCanvas(bool b) {
    gameObject().SetActive(b);
}

void SettingCanvas::OpenSetting() {
    ActiveCanvas(true);
}

void SettingCanvas::CloseSetting() {
    SoundManager::Instance()->PlaySFX("click");
    ActiveCanvas(false);
}

bool SettingCanvas::IsOpen() const {
    return gameObject().activeInHierarchy();
}

void SettingCanvas::OnClickedGameQuit() {
    SoundManager::Instance()->PlaySFX("click");
    GameQuit::AskToQuit();
}

void SettingCanvas::OnClickedLanguage(LanguageType language) {
    SoundManager::Instance()->PlaySFX("click");
    // The language changes before Refresh, which reads it back to choose the button to mark.
    LanguageManager::ChangeLanguageAndRedraw(language);
    Refresh();
}

void SettingCanvas::OnClickedTerms() {
    SoundManager::Instance()->PlaySFX("click");
    Kestro::Content::PermissionManager::Instance()->OnForcePermission(
        [](Kestro::Content::PermissionState) {});
}

void SettingCanvas::Refresh() {
    SoundManager* sound = SoundManager::Instance();
    shownBgm = sound->GetBGMVolume();
    shownSfx = sound->GetSFXVolume();
    if (bgmSlider)
        bgmSlider->SetValue(shownBgm, false);
    if (sfxSlider)
        sfxSlider->SetValue(shownSfx, false);
    for (SoundMuteButton* mute : {bgmMute.Get(), sfxMute.Get()})
        if (mute)
            mute->SetIconSprite();
    const LanguageType chosen = LanguageManager::Language();
    for (const LanguageBtn& btn : languageBtns)
        if (btn.frame)
            btn.frame->SetColor(btn.language == chosen ? kChosenTint : kOtherTint);
}

void SettingCanvas::Update() {
    // The switches and the sliders change the same volumes: show what the
    // other one did.
    SoundManager* sound = SoundManager::Instance();
    // Exact comparison works because the shown values are copies of what these getters returned.
    // The initial -1 is replaced by the Refresh in OnEnable.
    if (sound->GetBGMVolume() != shownBgm || sound->GetSFXVolume() != shownSfx)
        Refresh();
}

void SettingCanvas::OnEnable() {
    // Drops an earlier registration first, since blockingScreen can hold one id and a lost id
    // could not be removed later.
    StopBlocking();
    engine::Ref<SettingCanvas> self(this);
    blockingScreen = engine::EventSystem::AddBlockingScreen(&gameObject(), [self] {
        if (self)
            self->CloseSetting();
    });
    Refresh();
}

void SettingCanvas::OnDisable() {
    StopBlocking();
}

void SettingCanvas::OnDestroy() {
    StopBlocking();
}

// An id of 0 means nothing is registered. Resetting to 0 lets OnDisable and OnDestroy both call
// this without removing the same id twice.
void SettingCanvas::StopBlocking() {
    if (blockingScreen != 0)
        engine::EventSystem::RemoveBlockingScreen(blockingScreen);
    blockingScreen = 0;
}

// A cloned screen must drive its own controls, so each reference is mapped to its counterpart in
// the clone.
void SettingCanvas::RemapReferences(const engine::CloneMap& map) {
    for (LanguageBtn& btn : languageBtns)
        btn.frame = map.Map(btn.frame);
    bgmSlider = map.Map(bgmSlider);
    sfxSlider = map.Map(sfxSlider);
    bgmMute = map.Map(bgmMute);
    sfxMute = map.Map(sfxMute);
}
