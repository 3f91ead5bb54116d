/*
 * Keeps enabled listeners registered with AudioDevice and copies the current one's world position
 * to OpenAL.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"

#include <AL/al.h>

namespace engine {

// Covers destruction without a preceding OnDisable; after one, there is nothing left to remove.
AudioListener::~AudioListener() {
    AudioDevice::Unregister(this);
}

void AudioListener::OnEnable() {
    AudioDevice::Register(this);
}

void AudioListener::OnDisable() {
    AudioDevice::Unregister(this);
}

void AudioListener::ApplyCurrent() {
    if (!AudioDevice::IsOpen())
        return;
    Vector3 p;
    if (AudioListener* l = Current())
        p = l->transform().position();
    alListener3f(AL_POSITION, p.x, p.y, p.z);
}

} // namespace engine
