#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

// The game's music and effects. One kept-alive manager with two music
// sources (so one tune can fade into the next), one effect source that plays
// every effect as an overlapping one-shot, and the game's clips found by
// name ("bgm", "click", "delete_item", "screenshot", ...). The player's two
// volumes, music and effects, are kept as "bgmVolume" and "sfxVolume".
//
// A manager made while another lives destroys itself, so scenes may each
// carry one. Every screen plays through Instance(), which makes the manager
// with the game's clips if no scene did.
class SoundManager : public engine::Behaviour {
    WENDLE_COMPONENT(SoundManager)

public:
    SoundManager() = default;

    // The live manager; made with the game's clips when there is none.
    static SoundManager* Instance();
    // The live manager or none, without making one.
    static SoundManager* Existing() { return instance.Get(); }
    // Builds the kept-alive object "SoundManager" with its sources
    // ("BGM1", "BGM2", "SFX") and the clips at the given resource paths.
    static SoundManager* Create(const std::vector<std::string>& clipPaths);
    // The game's sounds: "Sound/bgm", "Sound/click", ...
    static std::vector<std::string> DefaultClipPaths();
    // A quiet run (--mute): everything stays silent without touching the
    // player's stored volumes.
    static void SetMutedForRun(bool muted);

    void PlaySFX(std::string_view audio, float _delay = 0);
    void PlayButton();
    void PlayBGM(std::string_view audio, bool _loop = true, bool _switchAudioSource = true,
                 float _delay = 0);
    void StopBGM();
    // Effects are one-shots that end by themselves.
    void StopSFX() {}
    void Pause();
    void Resume();

    float GetBGMVolume() const { return bgmVolume; }
    void SetBGMVolume(float volume);
    float GetSFXVolume() const { return sfxVolume; }
    void SetSFXVolume(float volume);
    void SetBGMFadeDuration(float t);
    void SettingAudioClip(const std::vector<std::string>& paths);
    void SaveLocalVolumeData();

    void Awake() override;
    void Start() override;

    // Scene content.
    float bgmVolume = 0.5f;
    float sfxVolume = 1.0f;
    engine::Ref<engine::AudioSource> currentBGMAudioSource;
    engine::Ref<engine::AudioSource> BGMAudioSource1;
    engine::Ref<engine::AudioSource> BGMAudioSource2;
    engine::Ref<engine::AudioSource> SFXAudioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> SFXAudioClipList;
    // How long an effect name stays blocked after it played.
    float soundDelay = 0.05f;
    float crossFadeTime = 1.0f;
    std::map<std::string, float, std::less<>> dictionaryCurrentPlaySound;
    std::string buttonSoundKey = "Common_Button_Normal";

    static constexpr const char* kBGMVolumeKey = "bgmVolume";
    static constexpr const char* kSFXVolumeKey = "sfxVolume";

private:
    std::shared_ptr<engine::AudioClip> FindClip(std::string_view name) const;
    void ApplyVolumes();
    void SwitchBGMAudioSource();
    engine::Routine CoroutinePlaySFX(std::shared_ptr<engine::AudioClip> clip, float delay);
    engine::Routine CoroutineCrossFade(engine::Ref<engine::AudioSource> fadeOut,
                                       engine::Ref<engine::AudioSource> fadeIn);
    engine::Routine CoroutineUnblockSounds();
    void FinishCrossFade();

    static inline engine::Ref<SoundManager> instance;
    bool duplicate = false;
    engine::RoutineHandle crossFadeRoutine;
    engine::Ref<engine::AudioSource> fadingOut;
};
