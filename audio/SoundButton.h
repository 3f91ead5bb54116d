#pragma once

#include "engine/ui/Button.h"

namespace Kestro::Content::Sound {

// A button that plays the game's standard button effect when tapped, unless
// isAddSound is set (then the screen plays its own sound).
class SoundButton : public engine::Button {
    WENDLE_COMPONENT(SoundButton)

public:
    bool isAddSound = false;
    // Kept for the scene layout; the sound manager is reached through its Instance.
    engine::Ref<engine::Behaviour> soundManager;

    void Awake() override;
    void OnSound();
};

} // namespace Kestro::Content::Sound
