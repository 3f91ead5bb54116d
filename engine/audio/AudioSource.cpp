/*
 * Plays a clip on one reusable main voice, and overlapping effects on one-shot voices that are
 * freed once they end. Setters store a checked value and push it to the live voices; voices
 * started later pick it up from ApplyTo. While no output is open, the unheard record tracks by the
 * clock where a sound would be, and OutputOpened turns that into a real voice. Voice ids are valid
 * just for the generation they were made under, so OpenAL calls on them are guarded by comparing
 * voiceGeneration. AudioDevice drives Tick, DropVoices, DetachBuffer and OutputOpened.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <AL/al.h>
#include <AL/alext.h>
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

ALint StateOf(unsigned id) {
    // Id 0 means no voice, which callers can treat as a stopped one.
    if (id == 0)
        return AL_STOPPED;
    ALint state = AL_STOPPED;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    return state;
}

} // namespace

AudioSource::AudioSource() {
    AudioDevice::Register(this);
}

// Copies the settings and shares the clip, but not the voices, a pending start or the pause state:
// a copy starts out silent.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), playOnAwake(other.playOnAwake), priority(other.priority),
      currentClip(other.currentClip), volumeValue(other.volumeValue), pitchValue(other.pitchValue),
      loopFlag(other.loopFlag), muteFlag(other.muteFlag), blend(other.blend),
      doppler(other.doppler), spreadDegrees(other.spreadDegrees), rolloff(other.rolloff),
      nearDistance(other.nearDistance), farDistance(other.farDistance) {
    AudioDevice::Register(this);
}

AudioSource::~AudioSource() {
    // Voices hold their clips, so they are freed before the source leaves the device's list.
    FreeOneShots();
    FreeVoice(mainVoice);
    AudioDevice::Unregister(this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again lets the sound go on.
    if (clip == currentClip)
        return;
    // A voice cannot change its samples while it sounds.
    pendingStart = false;
    pausedPending = false;
    if (mainVoice.id != 0 && AudioDevice::IsOpen() &&
        voiceGeneration == AudioDevice::Generation()) {
        alSourceStop(mainVoice.id);
        // Taking the buffer off lets the old clip delete it later. One-shots are not touched and
        // play to their end.
        alSourcei(mainVoice.id, AL_BUFFER, 0);
    }
    mainVoice.clip.reset();
    unheard.playing = false;
    currentClip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volumeValue = std::clamp(Finite(volume, 0), 0.0f, 1.0f);
    ApplyAll();
}

void AudioSource::SetPitch(float pitch) {
    // Read under the old pitch, before it changes.
    const double place = UnheardPlace();
    pitchValue = std::clamp(Finite(pitch, 1), kMinPitch, kMaxPitch);
    // Moves the start time so that the place stays put under the new pitch: 4 s into a clip, going
    // from pitch 1 to 2 sets the start to 2 s ago, and 2 × 2 is 4 again.
    if (unheard.playing)
        unheard.since = (paused ? unheard.pausedAt : Time::unscaledTime()) - place / pitchValue;
    ApplyAll();
}

void AudioSource::SetLoop(bool loop) {
    loopFlag = loop;
    ApplyAll();
}

void AudioSource::SetMute(bool mute) {
    muteFlag = mute;
    ApplyAll();
}

void AudioSource::SetSpatialBlend(float value) {
    blend = std::clamp(Finite(value, 0), 0.0f, 1.0f);
    ApplyAll();
}

void AudioSource::SetDopplerLevel(float value) {
    doppler = std::clamp(Finite(value, 1), 0.0f, 5.0f);
    ApplyAll();
}

void AudioSource::SetSpread(float degrees) {
    spreadDegrees = std::clamp(Finite(degrees, 0), 0.0f, 360.0f);
    ApplyAll();
}

void AudioSource::SetRolloffMode(AudioRolloffMode mode) {
    rolloff = mode;
    ApplyAll();
}

void AudioSource::SetMinDistance(float value) {
    nearDistance = std::max(Finite(value, 1), 0.0f);
    ApplyAll();
}

void AudioSource::SetMaxDistance(float value) {
    farDistance = std::max(Finite(value, 500), 0.0f);
    ApplyAll();
}

// Needs a current context. The voice is left as it was when OpenAL cannot give another source.
bool AudioSource::MakeVoice(Voice& voice) {
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR || id == 0) {
        Log::Error("[AudioSource.Play] the sound output has no voice left");
        return false;
    }
    voice.id = id;
    return true;
}

// Makes the voices fit the output that is open now. Call it before using mainVoice.id for a new
// sound.
bool AudioSource::EnsureMainVoice() {
    if (!AudioDevice::EnsureOpen())
        return false;
    if (voiceGeneration != AudioDevice::Generation()) {
        // Voices of a closed output are gone with it.
        mainVoice.id = 0;
        for (Voice& v : oneShots)
            v.id = 0;
        oneShots.clear();
        // Stamped before MakeVoice, so the new voice counts as belonging to this output.
        voiceGeneration = AudioDevice::Generation();
    }
    if (mainVoice.id != 0)
        return true;
    return MakeVoice(mainVoice);
}

// The caller makes sure the voice has an id.
void AudioSource::ApplyPosition(const Voice& voice) const {
    if (blend <= 0 || !IsAttached()) {
        // 2D: heard at the listener, evenly on both sides, at every distance.
        alSourcei(voice.id, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(voice.id, AL_POSITION, 0, 0, 0);
        alSource3f(voice.id, AL_VELOCITY, 0, 0, 0);
        return;
    }
    Vector3 p = transform().position();
    alSourcei(voice.id, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(voice.id, AL_POSITION, p.x, p.y, p.z);
    // Scaling the velocity scales the Doppler shift; at level 0 OpenAL sees the source standing
    // still.
    alSource3f(voice.id, AL_VELOCITY, velocity.x * doppler, velocity.y * doppler,
               velocity.z * doppler);
}

void AudioSource::ApplyTo(const Voice& voice, bool isMain) const {
    if (voice.id == 0)
        return;
    // Volume 0.5 with a one-shot scale of 0.8 gives a gain of 0.4. Muting leaves both values
    // stored.
    alSourcef(voice.id, AL_GAIN, muteFlag ? 0.0f : volumeValue * voice.scale);
    alSourcef(voice.id, AL_PITCH, pitchValue);
    // One-shots do not loop, even when the source does; they would not end and give their voice
    // back.
    alSourcei(voice.id, AL_LOOPING, isMain && loopFlag ? AL_TRUE : AL_FALSE);
    // Part-way blends keep the 3D direction and soften the fading with
    // distance in proportion.
    alSourcef(voice.id, AL_ROLLOFF_FACTOR, blend <= 0 ? 0.0f : blend);
    // The inverse model works with ratios to this distance, so a minimum of 0 is raised to a small
    // positive value.
    alSourcef(voice.id, AL_REFERENCE_DISTANCE, std::max(nearDistance, 1e-3f));
    // Kept from falling below the minimum: with 10 and 5 the maximum used is 10.
    alSourcef(voice.id, AL_MAX_DISTANCE, std::max(farDistance, nearDistance));
    alSourcei(voice.id, AL_DISTANCE_MODEL,
              rolloff == AudioRolloffMode::Linear ? AL_LINEAR_DISTANCE_CLAMPED
                                                  : AL_INVERSE_DISTANCE_CLAMPED);
    // A wide spread makes the sound come from all around when near.
    alSourcef(voice.id, AL_SOURCE_RADIUS, spreadDegrees / 360.0f * std::max(nearDistance, 0.0f));
    ApplyPosition(voice);
    // An OpenAL without one of these extensions reports an error for it; cleared here so that
    // later checks do not see it.
    alGetError();
}

// With no voices of the current output there is nothing to push to; the stored values are used
// when a sound starts.
void AudioSource::ApplyAll() const {
    if (!AudioDevice::IsOpen() || voiceGeneration != AudioDevice::Generation())
        return;
    ApplyTo(mainVoice, true);
    for (const Voice& v : oneShots)
        ApplyTo(v, false);
}

void AudioSource::StartMain() {
    pendingStart = false;
    unheard.playing = false;
    if (!currentClip)
        return;
    // No output, either muted or failed: note the start time and let the clock stand in for the
    // voice.
    if (!AudioDevice::IsOpen() && !AudioDevice::EnsureOpen()) {
        unheard.playing = true;
        unheard.since = Time::unscaledTime();
        return;
    }
    SoundMain(0);
}

// Starts the main voice at place, in seconds of the clip at pitch 1. False when there is no clip,
// voice or buffer.
bool AudioSource::SoundMain(double place) {
    if (!currentClip || !EnsureMainVoice())
        return false;
    unsigned buffer = currentClip->Buffer();
    if (buffer == 0)
        return false;
    // OpenAL does not accept a new buffer on a voice that is playing, so stop comes first.
    alSourceStop(mainVoice.id);
    alSourcei(mainVoice.id, AL_BUFFER, static_cast<ALint>(buffer));
    // The voice shares ownership, so the clip outlives its use here.
    mainVoice.clip = currentClip;
    ApplyTo(mainVoice, true);
    // Set before playing, so the beginning is not heard for a moment.
    if (place > 0)
        alSourcef(mainVoice.id, AL_SEC_OFFSET, static_cast<ALfloat>(place));
    alSourcePlay(mainVoice.id);
    alGetError();
    return true;
}

void AudioSource::Play() {
    PlayDelayed(0);
}

void AudioSource::PlayDelayed(float delay) {
    // A source that is not attached to an object has no active state to check and may play.
    if (IsAttached() && !isActiveAndEnabled()) {
        Log::Warning("[AudioSource.Play] '{}' is inactive and cannot play", gameObject().name);
        return;
    }
    paused = false;
    pausedPending = false;
    if (!currentClip) {
        // Nothing to play: any sound of the last clip ends.
        if (mainVoice.id != 0 && AudioDevice::IsOpen() &&
            voiceGeneration == AudioDevice::Generation())
            alSourceStop(mainVoice.id);
        pendingStart = false;
        return;
    }
    // NaN and infinity become 0, and a delay of 0 or less starts at once.
    delay = Finite(delay, 0);
    if (delay > 0) {
        // The old sound ends now, not when the delay is over.
        if (mainVoice.id != 0 && EnsureMainVoice())
            alSourceStop(mainVoice.id);
        unheard.playing = false;
        pendingStart = true;
        // Delays run on Time::time(), whereas unheard sounds are timed with Time::unscaledTime().
        startAt = Time::time() + delay;
        return;
    }
    StartMain();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip)
        return;
    if (IsAttached() && !isActiveAndEnabled()) {
        Log::Warning("[AudioSource.PlayOneShot] '{}' is inactive and cannot play",
                     gameObject().name);
        return;
    }
    if (!AudioDevice::IsOpen() && !AudioDevice::EnsureOpen()) {
        // A 3 s clip at pitch 1.5 started at 10 is noted as ending at 12. The volume is not kept,
        // as this sound stays unheard.
        unheard.oneShotEnds.push_back(Time::unscaledTime() + clip->length() / pitchValue);
        return;
    }
    // Needed although the effect gets its own voice: this clears voices of a closed output and
    // updates voiceGeneration, without which the new voice would count as stale.
    if (!EnsureMainVoice())
        return;
    unsigned buffer = clip->Buffer();
    if (buffer == 0)
        return;
    Voice voice;
    if (!MakeVoice(voice))
        return;
    voice.clip = std::move(clip);
    // Must be set before ApplyTo, which multiplies it into the gain.
    voice.scale = std::clamp(Finite(volumeScale, 0), 0.0f, 1.0f);
    alSourcei(voice.id, AL_BUFFER, static_cast<ALint>(buffer));
    ApplyTo(voice, false);
    alSourcePlay(voice.id);
    alGetError();
    oneShots.push_back(std::move(voice));
}

void AudioSource::Stop() {
    pendingStart = false;
    pausedPending = false;
    paused = false;
    // Ends the unheard main sound and the unheard one-shots together, whatever the output does.
    unheard = {};
    if (!AudioDevice::IsOpen() || voiceGeneration != AudioDevice::Generation())
        return;
    // The main voice is stopped but kept for the next Play; one-shot voices are given back.
    if (mainVoice.id != 0)
        alSourceStop(mainVoice.id);
    FreeOneShots();
}

void AudioSource::Pause() {
    // A second Pause must not move pausedAt, or the unheard place would jump ahead.
    if (paused)
        return;
    paused = true;
    if (pendingStart) {
        pausedPending = true;
        // A start due at 12 and paused at 10.5 has 1.5 s left; resumed at 20 it is due at 21.5.
        pausedDelayLeft = std::max(0.0, startAt - Time::time());
        pendingStart = false;
    }
    unheard.pausedAt = Time::unscaledTime();
    if (!AudioDevice::IsOpen() || voiceGeneration != AudioDevice::Generation())
        return;
    // Voices that have ended are left alone, so UnPause can pick out those to resume by their
    // paused state.
    if (StateOf(mainVoice.id) == AL_PLAYING)
        alSourcePause(mainVoice.id);
    for (Voice& v : oneShots)
        if (StateOf(v.id) == AL_PLAYING)
            alSourcePause(v.id);
}

void AudioSource::UnPause() {
    if (!paused)
        return;
    paused = false;
    if (pausedPending) {
        pausedPending = false;
        pendingStart = true;
        startAt = Time::time() + pausedDelayLeft;
    }
    // The unheard clock stood still meanwhile.
    const double held = Time::unscaledTime() - unheard.pausedAt;
    unheard.since += held;
    for (double& end : unheard.oneShotEnds)
        end += held;
    if (!AudioDevice::IsOpen() || voiceGeneration != AudioDevice::Generation())
        return;
    if (StateOf(mainVoice.id) == AL_PAUSED)
        alSourcePlay(mainVoice.id);
    for (Voice& v : oneShots)
        if (StateOf(v.id) == AL_PAUSED)
            alSourcePlay(v.id);
}

// A sound waiting for its delay counts as playing, a paused one does not. One-shots count like the
// main sound.
bool AudioSource::isPlaying() const {
    if (pendingStart)
        return true;
    if (!AudioDevice::IsOpen())
        return UnheardPlaying();
    if (voiceGeneration != AudioDevice::Generation())
        return false;
    if (StateOf(mainVoice.id) == AL_PLAYING)
        return true;
    return std::any_of(oneShots.begin(), oneShots.end(),
                       [](const Voice& v) { return StateOf(v.id) == AL_PLAYING; });
}

// Seconds into the clip for the main sound, from the voice or from the unheard clock; one-shots
// are not considered.
float AudioSource::time() const {
    if (!AudioDevice::IsOpen())
        return static_cast<float>(UnheardPlace());
    if (mainVoice.id == 0 || voiceGeneration != AudioDevice::Generation())
        return 0;
    ALfloat offset = 0;
    alGetSourcef(mainVoice.id, AL_SEC_OFFSET, &offset);
    return offset;
}

void AudioSource::Awake() {
    if (playOnAwake && currentClip)
        Play();
}

void AudioSource::OnEnable() {
    // Otherwise a move made while disabled would look like one huge jump and bend the pitch.
    hasLastPosition = false;
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Tick(float deltaTime) {
    // Comes before the output check, so a delayed sound also starts on time while muted. The tiny
    // margin absorbs rounding in the sum of time and delay.
    if (pendingStart && Time::time() + 1e-9 >= startAt)
        StartMain();
    if (!AudioDevice::IsOpen() || voiceGeneration != AudioDevice::Generation())
        return;
    // One-shots that ended give their voice back.
    for (auto it = oneShots.begin(); it != oneShots.end();) {
        // Paused one-shots have a state of their own and are kept.
        if (StateOf(it->id) == AL_STOPPED) {
            FreeVoice(*it);
            it = oneShots.erase(it);
        } else {
            ++it;
        }
    }
    if (blend > 0 && IsAttached()) {
        Vector3 p = transform().position();
        // Moving 0.5 units in 0.02 s gives 25 units per second. The first tick after enabling, or
        // one without elapsed time, counts as standing still.
        velocity = (hasLastPosition && deltaTime > 0) ? (p - lastPosition) * (1.0f / deltaTime)
                                                      : Vector3{};
        lastPosition = p;
        hasLastPosition = true;
        if (mainVoice.id != 0)
            ApplyPosition(mainVoice);
        for (const Voice& v : oneShots)
            ApplyPosition(v);
    }
}

void AudioSource::FreeVoice(Voice& voice) {
    // An id from a closed output is just forgotten below.
    if (voice.id != 0 && AudioDevice::IsOpen() && voiceGeneration == AudioDevice::Generation()) {
        ALuint id = voice.id;
        alSourceStop(id);
        // The buffer comes off before the clip is released, so the clip can delete it if this was
        // the last owner.
        alSourcei(id, AL_BUFFER, 0);
        alDeleteSources(1, &id);
        alGetError();
    }
    // Cleared before the clip goes: releasing the last reference runs the clip's destructor, which
    // comes back through DetachBuffer to this source.
    voice.id = 0;
    voice.clip.reset();
}

void AudioSource::FreeOneShots() {
    for (Voice& v : oneShots)
        FreeVoice(v);
    oneShots.clear();
}

double AudioSource::UnheardPlace() const {
    if (!unheard.playing || !currentClip)
        return 0;
    const double now = paused ? unheard.pausedAt : Time::unscaledTime();
    // Started at 10, now 13, pitch 2: the place is 6 s. In a 4 s clip that is 2 s when looping,
    // and the end, 4 s, when not.
    const double place = std::max(0.0, now - unheard.since) * pitchValue;
    const double length = currentClip->length();
    if (length <= 0)
        return 0;
    return loopFlag ? std::fmod(place, length) : std::min(place, length);
}

bool AudioSource::UnheardPlaying() const {
    if (paused)
        return false;
    const double now = Time::unscaledTime();
    // A looping sound has no end on the clock; it goes on until it is stopped or replaced.
    if (unheard.playing && currentClip &&
        (loopFlag || (now - unheard.since) * pitchValue < currentClip->length()))
        return true;
    return std::any_of(unheard.oneShotEnds.begin(), unheard.oneShotEnds.end(),
                       [now](double end) { return end > now; });
}

void AudioSource::OutputOpened() {
    // Effects are short: those in flight are not started half-way.
    unheard.oneShotEnds.clear();
    if (!unheard.playing)
        return;
    const bool wasPaused = paused;
    // Read before unheard.playing is cleared, since UnheardPlace returns 0 without it.
    const double place = UnheardPlace();
    // The place is capped at the clip's length, so reaching the length means the sound is over.
    const bool ended = !loopFlag && currentClip && place >= currentClip->length();
    unheard.playing = false;
    if (ended || !SoundMain(place))
        return;
    // The voice is started and then paused, because UnPause resumes voices it finds in the paused
    // state.
    if (wasPaused) {
        alSourcePause(mainVoice.id);
        alGetError();
    }
}

// AudioDevice::Close calls this while the context is still there, so the voices are really
// deleted. A delayed start is dropped too.
void AudioSource::DropVoices() {
    FreeOneShots();
    FreeVoice(mainVoice);
    pendingStart = false;
}

void AudioSource::DetachBuffer(unsigned buffer) {
    if (!AudioDevice::IsOpen() || voiceGeneration != AudioDevice::Generation())
        return;
    if (mainVoice.id != 0 && mainVoice.clip) {
        ALint held = 0;
        // Asks the voice itself which buffer it holds; a stopped voice still holds one and would
        // block its deletion.
        alGetSourcei(mainVoice.id, AL_BUFFER, &held);
        if (static_cast<unsigned>(held) == buffer) {
            alSourceStop(mainVoice.id);
            alSourcei(mainVoice.id, AL_BUFFER, 0);
            // The clip may lose an owner here; UnloadAudioData holds its own reference until it is
            // done.
            mainVoice.clip.reset();
        }
    }
    for (auto it = oneShots.begin(); it != oneShots.end();) {
        ALint held = 0;
        alGetSourcei(it->id, AL_BUFFER, &held);
        if (static_cast<unsigned>(held) == buffer) {
            // A one-shot has no use without its samples, so the whole voice goes.
            FreeVoice(*it);
            it = oneShots.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
