/*
 * Plays the game's sound through one kept-alive object that owns the listener, one music source
 * and a fixed pool of effect sources. Clips named by path come from a shared cache, while clips
 * passed in directly bypass it. Effects end up in PlaySFXOn and music in PlayBGMEntry, and both
 * record what they start in the play list that the stop calls work on. Static calls go through
 * Instance(), which creates the manager on first use. Mute choices live in the preferences and are
 * applied to the sources.
 */
#include "audio/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <fmt/format.h>
#include <typeinfo>

namespace Vantorra::Core::Audio {
namespace {
constexpr const char* kMuteBGMKey = "IsMuteBGM";
constexpr const char* kMuteSFXKey = "IsMuteSFX";
} // namespace

// Does nothing while a manager exists, so the first call decides the pool size and the cache
// limits. To use other values than the defaults in Instance(), call it before any sound is played.
void AudioManager::Init(int sfxPoolingCount, int autoClearCondition, int autoClearTargetCount) {
    if (_instance)
        return;
    engine::GameObject* root = engine::GameObject::Create("AudioManager");
    AudioManager* manager = root->AddComponent<AudioManager>();
    _instance = manager;
    // The listener and all sources are created under this root, so keeping it alive carries them
    // across scene loads too.
    engine::SceneManager::DontDestroyOnLoad(root);

    engine::GameObject* listener = engine::GameObject::Create("Listener", root);
    manager->_listener = listener->AddComponent<engine::AudioListener>();

    engine::GameObject* bgm = engine::GameObject::Create("BGM", root);
    engine::AudioSource* bgmSource = bgm->AddComponent<engine::AudioSource>();
    // Music is not placed in the world, so moving the listener does not change how it sounds.
    bgmSource->SetSpatialBlend(0);
    bgmSource->priority = 200;
    bgmSource->playOnAwake = false;
    manager->_bgm = bgmSource;

    engine::GameObject* pool = engine::GameObject::Create("SFXPool", root);
    // A negative count becomes an empty pool; cast to size_t as it is, it would ask reserve for an
    // enormous block.
    const int count = std::max(0, sfxPoolingCount);
    manager->_sfxPool.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* child = engine::GameObject::Create(fmt::format("SFX_{:02}", i), pool);
        engine::AudioSource* source = child->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        manager->_sfxPool.emplace_back(source);
    }

    manager->_cachedAudio =
        ::Vantorra::Core::Audio::CacheAudio(autoClearCondition, autoClearTargetCount);
    manager->_playList = AudioPlayList();
    // One before the first slot, so that the search in GetSource begins at slot 0.
    manager->_lastPlayedIndex = -1;

    // The stored mute choices are applied last because they are set on the sources, which must
    // exist by now.
    if (engine::Prefs::GetInt(kMuteBGMKey, 0) == 1)
        manager->ApplyMuteBGM(true);
    if (engine::Prefs::GetInt(kMuteSFXKey, 0) == 1)
        manager->ApplyMuteSFX(true);
}

AudioManager* AudioManager::Instance() {
    if (!_instance)
        Init(64, 64, 32);
    return _instance.Get();
}

// The address of the type's own type_info serves as a ready-made key. Music and effects played
// without a key share it, so stopping this key concerns both.
AudioPlayKey AudioManager::DefaultKey() {
    return &typeid(AudioManager);
}

bool AudioManager::IsMuteBGM() {
    return engine::Prefs::GetInt(kMuteBGMKey, 0) == 1;
}

// Writes the choice before applying it: if Instance() has to create the manager, Init already
// reads the new value.
void AudioManager::IsMuteBGM(bool value) {
    engine::Prefs::SetInt(kMuteBGMKey, value ? 1 : 0);
    Instance()->ApplyMuteBGM(value);
}

bool AudioManager::IsMuteSFX() {
    return engine::Prefs::GetInt(kMuteSFXKey, 0) == 1;
}

void AudioManager::IsMuteSFX(bool value) {
    engine::Prefs::SetInt(kMuteSFXKey, value ? 1 : 0);
    Instance()->ApplyMuteSFX(value);
}

void AudioManager::ApplyMuteBGM(bool muted) {
    if (engine::AudioSource* bgm = _bgm.Get())
        bgm->SetMute(muted);
}

// Goes over the whole pool, idle sources included, because a later effect may use any of them.
// PlaySFXOn sets the volume but leaves the mute flag alone, so new effects stay muted.
void AudioManager::ApplyMuteSFX(bool muted) {
    for (auto& ref : _sfxPool)
        if (engine::AudioSource* s = ref.Get())
            s->SetMute(muted);
}

// Also false for a moment between two entries of a music list, so it does not tell whether a list
// is still running.
bool AudioManager::IsPlayingBGM() {
    engine::AudioSource* bgm = Instance()->_bgm.Get();
    return bgm && bgm->isPlaying();
}

bool AudioManager::CacheAudio(std::string_view resourcePath, bool preloadData) {
    return Instance()->_cachedAudio.Cache(resourcePath, preloadData);
}

void AudioManager::ClearAudio_All() {
    AudioManager* self = Instance();
    // Playback stops before the cache is emptied, so that no source is still playing a clip being
    // cleared.
    self->_playList.StopAll();
    self->_cachedAudio.ClearAudio_All();
}

void AudioManager::ClearAudio_BasedOnPriority(int targetRemaingCount) {
    Instance()->_cachedAudio.ClearAudio_BasedOnPriority(targetRemaingCount);
}

// Searches round robin from the slot after the last one used, trying each slot once. With 4 slots
// and the last index 3, the order is 0, 1, 2, 3. If every source is busy, or the pool is empty, it
// warns and returns null, and the new effect is dropped rather than cutting off an older one.
engine::AudioSource* AudioManager::GetSource() {
    const int count = static_cast<int>(_sfxPool.size());
    for (int step = 1; step <= count; ++step) {
        int index = (_lastPlayedIndex + step) % count;
        if (index < 0)
            index += count;
        engine::AudioSource* source = _sfxPool[static_cast<std::size_t>(index)].Get();
        if (source && !source->isPlaying()) {
            _lastPlayedIndex = index;
            return source;
        }
    }
    engine::Log::Warning("[AudioManager - GetSource] Need more SFX's Source !");
    return nullptr;
}

AudioPlayInfo AudioManager::PlaySFXOn(AudioPlayKey key,
                                      const std::shared_ptr<engine::AudioClip>& clip,
                                      const std::shared_ptr<ClipInfo>& clipInfo, float volume,
                                      float pitch, bool loop, float delay,
                                      const PlayOption3D& option3D) {
    if (!clip)
        return {};
    engine::AudioSource* source = GetSource();
    if (!source)
        return {};
    // Pooled sources keep the settings of their previous effect, so every setting is written again
    // before each play.
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->SetLoop(loop);
    // An Empty option stands for "not given" and is swapped for the default one.
    const PlayOption3D option =
        option3D == PlayOption3D::Empty ? PlayOption3D::GenerateDefaultOption() : option3D;
    source->transform().SetPosition(option.WorldPosition);
    source->SetSpatialBlend(option.SpatialBlend);
    // Out-of-range options are pulled to the nearest limit: a Doppler level of 7 plays as 5, and a
    // spread of -20 as 0.
    source->SetDopplerLevel(std::clamp(option.DopplerLevel, 0.0f, 5.0f));
    source->SetSpread(static_cast<float>(std::clamp(option.Spread, 0, 360)));
    source->SetRolloffMode(option.RolloffMode);
    source->SetMinDistance(option.MinDistance);
    source->SetMaxDistance(option.MaxDistance);
    if (delay > 0)
        source->PlayDelayed(delay);
    else
        source->Play();
    // A clip passed in directly has no cache entry to chain.
    if (clipInfo)
        clipInfo->Chain(source);
    // A slowed clip lasts longer: its length is divided by the pitch it
    // really plays at.
    const double finishAt =
        loop ? AudioPlayInfo::kNever
             : engine::Time::time() + clip->length() / source->pitch() + std::max(delay, 0.0f);
    AudioPlayInfo info(source, clip, finishAt);
    // A null key falls back to the default one, so the effect can still be stopped by key.
    _playList.Add(key ? key : DefaultKey(), info);
    return info;
}

AudioPlayInfo AudioManager::PlaySFX(std::string_view resourcePath, float volume, float pitch,
                                    bool loop, float delay, const PlayOption3D& option3D) {
    return PlaySFX(DefaultKey(), resourcePath, volume, pitch, loop, delay, option3D);
}

AudioPlayInfo AudioManager::PlaySFX(AudioPlayKey key, std::string_view resourcePath, float volume,
                                    float pitch, bool loop, float delay,
                                    const PlayOption3D& option3D) {
    AudioManager* self = Instance();
    std::shared_ptr<ClipInfo> info = self->_cachedAudio.GetClipInfo(resourcePath, false);
    // A path the cache finds nothing for gives an empty result and takes no source from the pool.
    if (!info)
        return {};
    return self->PlaySFXOn(key, info->Clip(), info, volume, pitch, loop, delay, option3D);
}

AudioPlayInfo AudioManager::PlaySFX(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                                    float pitch, bool loop, float delay,
                                    const PlayOption3D& option3D) {
    return PlaySFX(DefaultKey(), clip, volume, pitch, loop, delay, option3D);
}

AudioPlayInfo AudioManager::PlaySFX(AudioPlayKey key,
                                    const std::shared_ptr<engine::AudioClip>& clip, float volume,
                                    float pitch, bool loop, float delay,
                                    const PlayOption3D& option3D) {
    return Instance()->PlaySFXOn(key, clip, nullptr, volume, pitch, loop, delay, option3D);
}

// Ends just the routine that moves through the list; the entry now playing goes on until the
// caller stops or replaces it.
void AudioManager::StopBGMListRoutine() {
    if (_coroutinePlayBGMList) {
        StopCoroutine(_coroutinePlayBGMList);
        _coroutinePlayBGMList.reset();
    }
}

// Starts one piece of music on the single music source, replacing what was there. It leaves the
// list routine alone because that routine calls it for each entry, so outside callers must end the
// routine first, as PlayBGM does.
AudioPlayInfo AudioManager::PlayBGMEntry(const std::shared_ptr<engine::AudioClip>& clip,
                                         const std::shared_ptr<ClipInfo>& clipInfo, float volume,
                                         float pitch, bool loop, float delay) {
    engine::AudioSource* bgm = _bgm.Get();
    if (!bgm)
        return {};
    // Stops before the clip is checked, so asking for music that cannot be found leaves silence,
    // not the old piece.
    bgm->Stop();
    if (!clip)
        return {};
    bgm->SetVolume(volume);
    bgm->SetPitch(pitch);
    bgm->SetLoop(loop);
    bgm->SetClip(clip);
    if (delay > 0)
        bgm->PlayDelayed(delay);
    else
        bgm->Play();
    if (clipInfo)
        clipInfo->Chain(bgm);
    const double finishAt =
        loop ? AudioPlayInfo::kNever
             : engine::Time::time() + clip->length() / bgm->pitch() + std::max(delay, 0.0f);
    AudioPlayInfo info(bgm, clip, finishAt);
    _playList.Add(DefaultKey(), info);
    return info;
}

AudioPlayInfo AudioManager::PlayBGM(std::string_view resourcePath, float volume, float pitch,
                                    bool loop, float delay, bool /*force*/) {
    AudioManager* self = Instance();
    // A running list would otherwise start its next entry over this music as soon as the source
    // fell silent.
    self->StopBGMListRoutine();
    std::shared_ptr<ClipInfo> info = self->_cachedAudio.GetClipInfo(resourcePath, false);
    return self->PlayBGMEntry(info ? info->Clip() : nullptr, info, volume, pitch, loop, delay);
}

AudioPlayInfo AudioManager::PlayBGM(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                                    float pitch, bool loop, float delay, bool /*force*/) {
    AudioManager* self = Instance();
    self->StopBGMListRoutine();
    return self->PlayBGMEntry(clip, nullptr, volume, pitch, loop, delay);
}

AudioPlayInfo AudioManager::PlayBGMList(const std::vector<std::string>& resourcePaths, float volume,
                                        float pitch, bool loop) {
    AudioManager* self = Instance();
    self->StopBGMListRoutine();
    self->_coroutinePlayBGMList =
        self->StartCoroutine(self->CoroutinePlayBGMList(resourcePaths, volume, pitch, loop));
    // Stands for the list as a whole: it has no clip of its own, and its end is not known in
    // advance.
    AudioPlayInfo info(self->_bgm.Get(), nullptr, AudioPlayInfo::kNever);
    self->_playList.Add(DefaultKey(), info);
    return info;
}

// Takes the paths by value because the routine runs on for many frames after the caller's vector
// may be gone.
engine::Routine AudioManager::CoroutinePlayBGMList(std::vector<std::string> paths, float volume,
                                                   float pitch, bool loop) {
    std::vector<std::shared_ptr<ClipInfo>> entries;
    // Resolves the list once, at the start. Empty paths and those without a cache entry are
    // dropped, so a list with nothing left ends without touching the source.
    for (const std::string& path : paths)
        if (!path.empty())
            if (auto info = _cachedAudio.GetClipInfo(path, false))
                entries.push_back(std::move(info));
    const std::size_t count = entries.size();
    std::size_t index = 0;
    std::size_t misses = 0;
    while (count > 0) {
        const std::shared_ptr<ClipInfo>& entry = entries[index];
        // Entries are played without looping even when the list loops, since a looping entry would
        // keep the wait below from ending.
        AudioPlayInfo played = PlayBGMEntry(entry->Clip(), entry, volume, pitch, false, 0);
        ++index;
        // Remembered before the index returns to 0, so that a list that does not loop still plays
        // its last entry to the end before leaving.
        const bool wrapped = index >= count;
        if (wrapped)
            index = 0;
        if (played.Source()) {
            // Misses count in a row, so a list that plays at all goes on.
            misses = 0;
            // A source that has been destroyed also ends the wait; the next PlayBGMEntry then
            // counts as a miss.
            co_await engine::Until([this] { return !_bgm || !_bgm->isPlaying(); });
            co_await engine::NextFrame();
        } else if (++misses >= count) {
            break;
        }
        if (wrapped && !loop)
            break;
    }
    _coroutinePlayBGMList.reset();
}

// Both the routine and the source have to stop: with the routine still running, the silence would
// look like the end of an entry and bring on the next one.
void AudioManager::StopBGMList() {
    AudioManager* self = Instance();
    self->StopBGMListRoutine();
    if (engine::AudioSource* bgm = self->_bgm.Get())
        bgm->Stop();
}

void AudioManager::StopAudio_All() {
    Instance()->_playList.StopAll();
}

void AudioManager::StopAudio_TargetKey(AudioPlayKey key) {
    Instance()->_playList.Stop(key);
}

// Takes the info a play call returned, to stop that one sound while leaving others under the same
// key alone.
void AudioManager::StopAudio_PlayInfo(const AudioPlayInfo& info) {
    if (info.IsPlaying())
        info.Stop();
}

// While the listener follows a target, the routine overwrites this position on its next frame.
void AudioManager::SetListener_Position(engine::Vector3 worldPosition) {
    if (engine::AudioListener* listener = Instance()->_listener.Get())
        listener->transform().SetPosition(worldPosition);
}

// Replaces any earlier following, so two routines never pull the listener to different places. A
// null target ends the following with a warning and leaves the listener where it was.
void AudioManager::SetListener_AutoPositioning(engine::GameObject* target) {
    AudioManager* self = Instance();
    if (self->_coroutineListenerAutoPositioning) {
        self->StopCoroutine(self->_coroutineListenerAutoPositioning);
        self->_coroutineListenerAutoPositioning.reset();
    }
    self->_coroutineListenerAutoPositioning =
        self->StartCoroutine(self->CoroutineListener_AutoPositioning(target));
}

// Copies the target's position to the listener once a frame. Holding the target as a Ref lets the
// loop notice that it was destroyed and end there.
engine::Routine
AudioManager::CoroutineListener_AutoPositioning(engine::Ref<engine::GameObject> target) {
    if (!_listener) {
        engine::Log::Warning(
            "[AudioManager - CoroutineListener_AutoPositioning] Listener is null !");
        co_return;
    }
    if (!target) {
        engine::Log::Warning("[AudioManager - CoroutineListener_AutoPositioning] Target is null !");
        co_return;
    }
    while (_listener && target) {
        _listener->transform().SetPosition(target->transform().position());
        co_await engine::NextFrame();
    }
    _coroutineListenerAutoPositioning.reset();
}

} // namespace Vantorra::Core::Audio
