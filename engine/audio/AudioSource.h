#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>
#include <vector>

// Plays clips from a game object: volume, pitch, loop, mute, a delayed start,
// one-shots that overlap each other, and 3D options (spatial blend, Doppler,
// spread, roll-off, distances) measured from the object's world position to
// the listener. Each source owns its output voices; they go with it.
//
// The frame loop's audio pass starts delayed plays on the game clock and
// moves 3D sources with their objects. A source whose object is deactivated
// stops. With no sound output everything still works, silently: a source
// keeps its sounds' places on the clock (playing, looping, paused, ended),
// and when an output opens it is heard from there.
namespace engine {

class AudioClip;

// How a 3D sound fades with distance between the minimum and maximum
// distance: as minDistance / distance, or in a straight line to silence.
// Custom curves are not supported and fade logarithmically.
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource : public Behaviour {
    WENDLE_COMPONENT(AudioSource)

public:
    AudioSource();
    // A copy takes the settings, not the voices: it starts silent.
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return currentClip; }
    // Changing the clip stops what the source is playing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return volumeValue; }
    void SetVolume(float volume); // 0..1
    float pitch() const { return pitchValue; }
    void SetPitch(float pitch); // kept within kMinPitch..kMaxPitch
    bool loop() const { return loopFlag; }
    void SetLoop(bool loop);
    bool mute() const { return muteFlag; }
    // Silences at once and keeps playing, so unmuting resumes in place.
    void SetMute(bool mute);
    // Plays when the object wakes or is enabled again.
    bool playOnAwake = false;
    // Kept for the game's bookkeeping; every voice is mixed.
    int priority = 128;

    // 0: plain 2D, the same level wherever the object is; 1: fully 3D.
    float spatialBlend() const { return blend; }
    void SetSpatialBlend(float value);
    float dopplerLevel() const { return doppler; }
    void SetDopplerLevel(float value); // 0..5
    float spread() const { return spreadDegrees; }
    void SetSpread(float degrees); // 0..360
    AudioRolloffMode rolloffMode() const { return rolloff; }
    void SetRolloffMode(AudioRolloffMode mode);
    float minDistance() const { return nearDistance; }
    void SetMinDistance(float value);
    float maxDistance() const { return farDistance; }
    void SetMaxDistance(float value);

    // Starts the clip from its beginning (restarting it if it plays).
    void Play();
    // Starts after `delay` seconds of game time; counts as playing meanwhile.
    void PlayDelayed(float delay);
    // Plays a clip once on its own voice, over whatever this source plays.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    // The clip (or a one-shot) is sounding or waiting for its delayed start.
    bool isPlaying() const;
    bool isPaused() const { return paused; }
    // Seconds into the clip, at the clip's own rate.
    float time() const;

    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 8.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The audio pass of one frame (called by the sound output).
    void Tick(float deltaTime);
    // The output was closed: every voice is gone.
    void DropVoices();
    // An output has opened: what plays unheard starts sounding where it is.
    void OutputOpened();
    // Stops and empties every voice holding this buffer.
    void DetachBuffer(unsigned buffer);

private:
    struct Voice {
        unsigned id = 0;
        std::shared_ptr<AudioClip> clip;
        float scale = 1;
    };
    bool EnsureMainVoice();
    bool MakeVoice(Voice& voice);
    void ApplyTo(const Voice& voice, bool isMain) const;
    void ApplyAll() const;
    void ApplyPosition(const Voice& voice) const;
    void StartMain();
    // The clip on the main voice, sounding from `place` seconds in; false
    // when there is no voice or no samples.
    bool SoundMain(double place);
    void FreeVoice(Voice& voice);
    void FreeOneShots();
    // The clip's place in seconds while it plays with no output.
    double UnheardPlace() const;
    bool UnheardPlaying() const;

    std::shared_ptr<AudioClip> currentClip;
    float volumeValue = 1;
    float pitchValue = 1;
    bool loopFlag = false;
    bool muteFlag = false;
    float blend = 0;
    float doppler = 1;
    float spreadDegrees = 0;
    AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
    float nearDistance = 1;
    float farDistance = 500;

    Voice mainVoice;
    std::uint64_t voiceGeneration = 0;
    std::vector<Voice> oneShots;
    bool pendingStart = false;
    double startAt = 0;
    bool paused = false;
    double pausedDelayLeft = 0;
    bool pausedPending = false;
    Vector3 lastPosition;
    bool hasLastPosition = false;
    Vector3 velocity;

    // With no output: the clip sounding since `since` (unscaled game time,
    // place 0 of the clip, at the source's pitch), and when each one-shot
    // would end; a pause holds the clock at `pausedAt`.
    struct Unheard {
        bool playing = false;
        double since = 0;
        double pausedAt = 0;
        std::vector<double> oneShotEnds;
    };
    Unheard unheard;
};

} // namespace engine
