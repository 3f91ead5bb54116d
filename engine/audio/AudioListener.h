#pragma once

#include "engine/core/Component.h"

// The ears of the scene: 3D sources are heard from this object's world
// position. When several listeners are enabled, the one enabled last hears;
// with none, the listener stays at the origin.
namespace engine {

class AudioListener : public Behaviour {
    WENDLE_COMPONENT(AudioListener)

public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) : Behaviour(other) {}
    ~AudioListener() override;

    void OnEnable() override;
    void OnDisable() override;

    // The listener that hears now, or none.
    static AudioListener* Current();
    // Moves the output's listener to the current listener's position.
    static void ApplyCurrent();
};

} // namespace engine
