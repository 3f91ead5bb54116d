/*
 * Ties a button's click to the sound manager's button effect.
 */
#include "audio/SoundButton.h"

#include "audio/SoundManager.h"

namespace Kestro::Content::Sound {

void SoundButton::Awake() {
    Button::Awake();
    if (isAddSound)
        return;
    // A checked reference lets the listener do nothing once the button is gone.
    engine::Ref<SoundButton> self(this);
    onClick.AddListener([self] {
        if (self)
            self->OnSound();
    });
}

void SoundButton::OnSound() {
    SoundManager* sound = SoundManager::Instance();
    sound->PlaySFX(sound->buttonSoundKey, 0);
}

} // namespace Kestro::Content::Sound
