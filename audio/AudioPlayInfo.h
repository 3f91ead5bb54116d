#pragma once

#include "engine/core/Object.h"

#include <limits>
#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace Vantorra::Core::Audio {

// What one play of the audio engine started: the source, the clip it was
// given and when it is due to end on the game clock. An empty value (no
// source) stands for "nothing was started".
struct AudioPlayInfo {
    // The finish time of a looping play.
    static constexpr double kNever = std::numeric_limits<double>::max();

    AudioPlayInfo() = default;
    AudioPlayInfo(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> clip,
                  double finishAt);

    // The source still holds this clip, is playing, and its time is not up.
    bool IsPlaying() const;
    // Stops the source and takes its clip away, if this play still sounds.
    void Stop() const;
    engine::AudioSource* Source() const { return _source.Get(); }
    const std::shared_ptr<engine::AudioClip>& Clip() const { return _clip; }
    double FinishAt() const { return _finishAt; }

    engine::Ref<engine::AudioSource> _source;
    std::shared_ptr<engine::AudioClip> _clip;
    double _finishAt = 0;
};

} // namespace Vantorra::Core::Audio
