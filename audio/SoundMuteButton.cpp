/*
 * Flips the music or effects volume between 0 and 1 on a button press and shows the result as an
 * icon. No mute flag is kept here: the state is read from the shared SoundManager's volumes each
 * time.
 */
#include "audio/SoundMuteButton.h"

#include "audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

bool SoundMuteButton::IsMute() const {
    SoundManager* sound = SoundManager::Instance();
    switch (soundType) {
    case kMusic:
        // Muting stores exactly 0, so the exact comparison holds; 0.01 still counts as on.
        return sound->bgmVolume == 0;
    case kEffects:
        return sound->sfxVolume == 0;
    default:
        return false;
    }
}

void SoundMuteButton::SetIconSprite() {
    if (engine::Image* image = icon.Get())
        image->SetSprite(IsMute() ? muteSprite : unMuteSprite);
}

void SoundMuteButton::OnClick() {
    if (soundType == kMusic)
        MuteBGM();
    else if (soundType == kEffects)
        MuteEffect();
    // Must follow the toggle, because the icon is picked from the volume just stored.
    SetIconSprite();
}

void SoundMuteButton::MuteBGM() {
    SoundManager* sound = SoundManager::Instance();
    sound->PlaySFX("click");
    sound->bgmVolume = sound->bgmVolume > 0 ? 0.0f : 1.0f;
    sound->SaveLocalVolumeData();
}

void SoundMuteButton::MuteEffect() {
    SoundManager* sound = SoundManager::Instance();
    if (sound->sfxVolume > 0) {
        sound->sfxVolume = 0;
    } else {
        // The click sounds on a later frame, at the new volume.
        sound->PlaySFX("click");
        sound->sfxVolume = 1;
    }
    sound->SaveLocalVolumeData();
}

void SoundMuteButton::Awake() {
    if (engine::Button* button = gameObject().GetComponent<engine::Button>()) {
        // The listener tests this reference before calling, so a press does nothing once it is
        // empty.
        engine::Ref<SoundMuteButton> self(this);
        button->onClick.AddListener([self] {
            if (self)
                self->OnClick();
        });
    }
}

void SoundMuteButton::OnEnable() {
    // Catches volume changes made while the button was disabled.
    SetIconSprite();
}

void SoundMuteButton::RemapReferences(const engine::CloneMap& map) {
    icon = map.Map(icon);
}
