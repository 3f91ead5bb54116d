/*
 * Judges a play by what its source is doing now, so a record kept too long answers false instead
 * of speaking for a newer sound.
 */
#include "audio/AudioPlayInfo.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace Vantorra::Core::Audio {

AudioPlayInfo::AudioPlayInfo(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> clip,
                             double finishAt)
    : _source(source), _clip(std::move(clip)), _finishAt(finishAt) {}

bool AudioPlayInfo::IsPlaying() const {
    engine::AudioSource* source = _source.Get();
    if (!source || !_clip)
        return false;
    return source->clip() == _clip && source->isPlaying() && engine::Time::time() <= _finishAt;
}

void AudioPlayInfo::Stop() const {
    // A source that has since been given another clip fails this check and plays on.
    if (!IsPlaying())
        return;
    engine::AudioSource* source = _source.Get();
    source->Stop();
    source->SetClip(nullptr);
}

} // namespace Vantorra::Core::Audio
