#pragma once

#include "audio/AudioPlayInfo.h"
#include "audio/AudioPlayList.h"
#include "audio/CacheAudio.h"
#include "audio/PlayOption3D.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
class AudioListener;
class AudioSource;
class GameObject;
} // namespace engine

namespace Vantorra::Core::Audio {

// The shared audio engine: one kept-alive object "AudioManager" with the
// listener ("Listener"), one music source ("BGM"), a pool of effect sources
// ("SFXPool/SFX_00"...), a cache of clips by resource path and a record of
// what plays under which key. Everything is reached through static calls on
// the one engine, made on first use with the game's settings (64, 64, 32).
// The music and effect mute switches are kept in the preference store.
class AudioManager : public engine::Behaviour {
    WENDLE_COMPONENT(AudioManager)

public:
    AudioManager() = default;

    // Makes the engine once; later calls do nothing.
    static void Init(int sfxPoolingCount, int autoClearCondition, int autoClearTargetCount);
    // The engine, made with Init(64, 64, 32) when there is none yet.
    static AudioManager* Instance();
    // The engine if it exists, without making one.
    static AudioManager* Existing() { return _instance.Get(); }

    static bool IsMuteBGM();
    static void IsMuteBGM(bool value);
    static bool IsMuteSFX();
    static void IsMuteSFX(bool value);
    static bool IsPlayingBGM();

    static bool CacheAudio(std::string_view resourcePath, bool preloadData = false);
    static void ClearAudio_All();
    static void ClearAudio_BasedOnPriority(int targetRemaingCount);

    static AudioPlayInfo PlayBGM(std::string_view resourcePath, float volume = 1, float pitch = 1,
                                 bool loop = true, float delay = 0, bool force = false);
    static AudioPlayInfo PlayBGM(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1,
                                 float pitch = 1, bool loop = true, float delay = 0,
                                 bool force = false);
    static AudioPlayInfo PlayBGMList(const std::vector<std::string>& resourcePaths,
                                     float volume = 1, float pitch = 1, bool loop = false);
    static void StopBGMList();

    static AudioPlayInfo PlaySFX(std::string_view resourcePath, float volume = 1, float pitch = 1,
                                 bool loop = false, float delay = 0,
                                 const PlayOption3D& option3D = PlayOption3D::Empty);
    static AudioPlayInfo PlaySFX(AudioPlayKey key, std::string_view resourcePath, float volume = 1,
                                 float pitch = 1, bool loop = false, float delay = 0,
                                 const PlayOption3D& option3D = PlayOption3D::Empty);
    static AudioPlayInfo PlaySFX(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1,
                                 float pitch = 1, bool loop = false, float delay = 0,
                                 const PlayOption3D& option3D = PlayOption3D::Empty);
    static AudioPlayInfo PlaySFX(AudioPlayKey key, const std::shared_ptr<engine::AudioClip>& clip,
                                 float volume = 1, float pitch = 1, bool loop = false,
                                 float delay = 0,
                                 const PlayOption3D& option3D = PlayOption3D::Empty);

    static void StopAudio_All();
    static void StopAudio_TargetKey(AudioPlayKey key);
    static void StopAudio_PlayInfo(const AudioPlayInfo& info);

    static void SetListener_Position(engine::Vector3 worldPosition);
    static void SetListener_AutoPositioning(engine::GameObject* target);

    // The key of plays made without one: the engine's own type.
    static AudioPlayKey DefaultKey();

    // For tests and tools: the parts of the one engine.
    engine::AudioSource* BGMSource() const { return _bgm.Get(); }
    const std::vector<engine::Ref<engine::AudioSource>>& SFXPool() const { return _sfxPool; }
    engine::AudioListener* Listener() const { return _listener.Get(); }
    ::Vantorra::Core::Audio::CacheAudio& Cache() { return _cachedAudio; }
    AudioPlayList& PlayList() { return _playList; }

private:
    engine::AudioSource* GetSource();
    AudioPlayInfo PlaySFXOn(AudioPlayKey key, const std::shared_ptr<engine::AudioClip>& clip,
                            const std::shared_ptr<ClipInfo>& clipInfo, float volume, float pitch,
                            bool loop, float delay, const PlayOption3D& option3D);
    // Plays music without touching the music-list routine, so the list can
    // play its entries through it.
    AudioPlayInfo PlayBGMEntry(const std::shared_ptr<engine::AudioClip>& clip,
                               const std::shared_ptr<ClipInfo>& clipInfo, float volume, float pitch,
                               bool loop, float delay);
    void StopBGMListRoutine();
    engine::Routine CoroutinePlayBGMList(std::vector<std::string> paths, float volume, float pitch,
                                         bool loop);
    engine::Routine CoroutineListener_AutoPositioning(engine::Ref<engine::GameObject> target);
    void ApplyMuteBGM(bool muted);
    void ApplyMuteSFX(bool muted);

    static inline engine::Ref<AudioManager> _instance;
    engine::Ref<engine::AudioListener> _listener;
    engine::Ref<engine::AudioSource> _bgm;
    std::vector<engine::Ref<engine::AudioSource>> _sfxPool;
    ::Vantorra::Core::Audio::CacheAudio _cachedAudio;
    AudioPlayList _playList;
    engine::RoutineHandle _coroutinePlayBGMList;
    engine::RoutineHandle _coroutineListenerAutoPositioning;
    int _lastPlayedIndex = -1;
};

} // namespace Vantorra::Core::Audio
