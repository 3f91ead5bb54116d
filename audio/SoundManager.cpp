/*
 * Plays the game's music and effects by clip name through one manager that lives across scenes.
 * Music has two sources, so one piece can fade out while the next fades in; currentBGMAudioSource
 * is the one new music goes to and fadingOut the one being silenced. Effects share a third source,
 * and a name just asked for is blocked until a countdown, run by a coroutine begun in Start, lets
 * it go. Volumes are read from the preferences in Awake and written back by the setters.
 */
#include "audio/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace {

float Volume01(float v) {
    // NaN and infinities become silence; a plain clamp would let NaN through.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

engine::AudioSource* MakeSource(engine::GameObject* parent, const char* name) {
    engine::AudioSource* source =
        engine::GameObject::Create(name, parent)->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    return source;
}

} // namespace

SoundManager* SoundManager::Instance() {
    if (!instance)
        Create(DefaultClipPaths());
    return instance.Get();
}

std::vector<std::string> SoundManager::DefaultClipPaths() {
    return {"Sound/bgm",
            "Sound/click",
            "Sound/delete_item",
            "Sound/screenshot",
            "Sound/Common_Button_Normal",
            "Sound/popup_open",
            "Sound/reward"};
}

SoundManager* SoundManager::Create(const std::vector<std::string>& clipPaths) {
    // Built inactive and woken once complete, as a scene's objects are.
    engine::GameObject* root = engine::GameObject::Create("SoundManager");
    root->SetActive(false);
    SoundManager* manager = root->AddComponent<SoundManager>();
    manager->BGMAudioSource1 = MakeSource(root, "BGM1");
    manager->BGMAudioSource2 = MakeSource(root, "BGM2");
    manager->SFXAudioSource = MakeSource(root, "SFX");
    manager->BGMAudioSource1->SetLoop(true);
    manager->BGMAudioSource2->SetLoop(true);
    manager->SettingAudioClip(clipPaths);
    // Awake needs the sources in place, because it sets their volumes and picks the first music
    // source as current.
    root->SetActive(true);
    // If another manager was already in charge, Awake has marked this one as a duplicate, and the
    // caller gets the one in use.
    return manager->duplicate ? instance.Get() : manager;
}

void SoundManager::SetMutedForRun(bool muted) {
    // Mutes the output device as a whole, leaving the volumes and the saved settings as they are.
    engine::AudioDevice::SetMasterMute(muted);
}

void SoundManager::Awake() {
    if (instance && instance.Get() != this) {
        duplicate = true;
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject* root = &gameObject();
    // The topmost parent is the one kept, so a scene change cannot take the manager away with its
    // parent.
    while (root->parent())
        root = root->parent();
    engine::SceneManager::DontDestroyOnLoad(root);
    bgmVolume = Volume01(
        engine::Prefs::HasKey(kBGMVolumeKey) ? engine::Prefs::GetFloat(kBGMVolumeKey, 0.5f) : 0.5f);
    sfxVolume = Volume01(
        engine::Prefs::HasKey(kSFXVolumeKey) ? engine::Prefs::GetFloat(kSFXVolumeKey, 1.0f) : 1.0f);
    ApplyVolumes();
    currentBGMAudioSource = BGMAudioSource1;
}

void SoundManager::Start() {
    if (duplicate)
        return;
    StartCoroutine(CoroutineUnblockSounds());
}

std::shared_ptr<engine::AudioClip> SoundManager::FindClip(std::string_view name) const {
    for (const auto& clip : SFXAudioClipList)
        if (clip && clip->name() == name)
            return clip;
    return nullptr;
}

void SoundManager::PlaySFX(std::string_view audio, float _delay) {
    // A repeat of a name still blocked is dropped, not queued.
    if (dictionaryCurrentPlaySound.find(audio) != dictionaryCurrentPlaySound.end())
        return;
    std::shared_ptr<engine::AudioClip> clip = FindClip(audio);
    if (!clip)
        engine::Log::Warning("[SoundManager.PlaySFX] no sound named '{}'", audio);
    else if (isActiveAndEnabled())
        StartCoroutine(CoroutinePlaySFX(clip, _delay));
    // The block is set even when no clip was found, so a wrong name asked for in every frame does
    // not log in every frame. It runs from the call, not from the moment the effect sounds.
    dictionaryCurrentPlaySound[std::string(audio)] = soundDelay;
}

engine::Routine SoundManager::CoroutinePlaySFX(std::shared_ptr<engine::AudioClip> clip,
                                               float delay) {
    // Never in the frame of the call: an effect turned back on in this frame
    // sounds at its new volume.
    const double wakeAt = engine::Time::time() + (std::isfinite(delay) ? delay : 0.0f);
    co_await engine::NextFrame();
    if (engine::Time::time() < wakeAt)
        co_await engine::Seconds(static_cast<float>(wakeAt - engine::Time::time()));
    if (engine::AudioSource* sfx = SFXAudioSource.Get())
        sfx->PlayOneShot(clip);
}

engine::Routine SoundManager::CoroutineUnblockSounds() {
    while (true) {
        // Names are copied first, so that erasing an entry cannot break a walk over the map.
        std::vector<std::string> names;
        for (const auto& [name, left] : dictionaryCurrentPlaySound)
            names.push_back(name);
        for (const std::string& name : names) {
            auto it = dictionaryCurrentPlaySound.find(name);
            if (it == dictionaryCurrentPlaySound.end())
                continue;
            it->second -= engine::Time::deltaTime();
            if (it->second <= 0)
                dictionaryCurrentPlaySound.erase(it);
        }
        co_await engine::NextFrame();
    }
}

void SoundManager::PlayButton() {
    PlaySFX(buttonSoundKey, 0);
}

void SoundManager::PlayBGM(std::string_view audio, bool _loop, bool _switchAudioSource,
                           float _delay) {
    engine::AudioSource* current = currentBGMAudioSource.Get();
    // Only music that is already sounding is faded over; otherwise the clip goes on the current
    // source at bgmVolume.
    if (_switchAudioSource && current && current->isPlaying()) {
        SwitchBGMAudioSource();
        if (engine::AudioSource* next = currentBGMAudioSource.Get())
            next->SetVolume(0);
    } else if (current) {
        current->SetVolume(bgmVolume);
    }
    // Read again, because the switch may have made the other source current.
    current = currentBGMAudioSource.Get();
    if (!current)
        return;
    std::shared_ptr<engine::AudioClip> clip = FindClip(audio);
    if (!clip)
        engine::Log::Warning("[SoundManager.PlayBGM] no sound named '{}'", audio);
    current->SetClip(clip);
    current->SetLoop(_loop);
    current->PlayDelayed(_delay);
}

void SoundManager::StopBGM() {
    // The switch makes the other source current without giving it a clip, so the old music fades
    // into silence and is then cleared.
    SwitchBGMAudioSource();
}

void SoundManager::FinishCrossFade() {
    if (crossFadeRoutine && !crossFadeRoutine->IsDone())
        StopCoroutine(crossFadeRoutine);
    crossFadeRoutine.reset();
    // A stopped coroutine never reaches its own ending, so the same end state is set here.
    if (engine::AudioSource* out = fadingOut.Get()) {
        out->SetClip(nullptr);
        out->Stop();
        out->SetVolume(0);
    }
    fadingOut.Reset();
    if (engine::AudioSource* in = currentBGMAudioSource.Get())
        in->SetVolume(bgmVolume);
}

void SoundManager::SwitchBGMAudioSource() {
    // A fade still running ends at once, so two fades never pull at the
    // same volumes.
    if (crossFadeRoutine && !crossFadeRoutine->IsDone())
        FinishCrossFade();
    engine::AudioSource* one = BGMAudioSource1.Get();
    // What goes out is decided by what is playing, not by currentBGMAudioSource. If the first
    // source is silent, the second goes out, whether it plays or not.
    engine::Ref<engine::AudioSource> out =
        (one && one->isPlaying()) ? BGMAudioSource1 : BGMAudioSource2;
    engine::Ref<engine::AudioSource> in =
        out == BGMAudioSource1 ? BGMAudioSource2 : BGMAudioSource1;
    currentBGMAudioSource = in;
    fadingOut = out;
    // A manager that is not active cannot run the fade, so the switch is completed at once.
    if (!isActiveAndEnabled()) {
        FinishCrossFade();
        return;
    }
    crossFadeRoutine = StartCoroutine(CoroutineCrossFade(out, in));
}

engine::Routine SoundManager::CoroutineCrossFade(engine::Ref<engine::AudioSource> fadeOut,
                                                 engine::Ref<engine::AudioSource> fadeIn) {
    float t = 0;
    // A fade time of 0 skips the loop, which also keeps the division below from dividing by zero.
    while (t < crossFadeTime) {
        t += engine::Time::deltaTime();
        // The two volumes add up to bgmVolume at each step: with a fade time of 2, a bgmVolume of
        // 0.8 and t at 0.5, the new music is at 0.2 and the old at 0.6. The cap holds when the
        // last frame overshoots.
        const float in = std::min(t / crossFadeTime, 1.0f) * bgmVolume;
        if (fadeIn)
            fadeIn->SetVolume(in);
        if (fadeOut)
            fadeOut->SetVolume(bgmVolume - in);
        co_await engine::NextFrame();
    }
    if (fadeOut) {
        fadeOut->SetClip(nullptr);
        fadeOut->Stop();
        fadeOut->SetVolume(0);
    }
    if (fadeIn)
        fadeIn->SetVolume(bgmVolume);
    fadingOut.Reset();
}

void SoundManager::Pause() {
    for (auto* ref : {&currentBGMAudioSource, &BGMAudioSource1, &BGMAudioSource2, &SFXAudioSource})
        if (engine::AudioSource* s = ref->Get())
            s->Pause();
}

void SoundManager::Resume() {
    for (auto* ref : {&currentBGMAudioSource, &BGMAudioSource1, &BGMAudioSource2, &SFXAudioSource})
        if (engine::AudioSource* s = ref->Get())
            s->UnPause();
}

void SoundManager::SetBGMVolume(float volume) {
    bgmVolume = Volume01(volume);
    SaveLocalVolumeData();
}

void SoundManager::SetSFXVolume(float volume) {
    sfxVolume = Volume01(volume);
    SaveLocalVolumeData();
}

void SoundManager::SetBGMFadeDuration(float t) {
    // Negative and non-finite times become 0, which means a switch without a fade.
    crossFadeTime = std::isfinite(t) ? std::max(t, 0.0f) : 0.0f;
}

void SoundManager::SettingAudioClip(const std::vector<std::string>& paths) {
    SFXAudioClipList.clear();
    // Paths that do not load are left out. FindClip later goes by the clip's own name, not its
    // path, and the first match in this order wins.
    for (const std::string& path : paths)
        if (auto clip = engine::Resources::Load<engine::AudioClip>(path))
            SFXAudioClipList.push_back(std::move(clip));
}

void SoundManager::ApplyVolumes() {
    if (engine::AudioSource* s = BGMAudioSource1.Get())
        s->SetVolume(bgmVolume);
    if (engine::AudioSource* s = BGMAudioSource2.Get())
        s->SetVolume(bgmVolume);
    if (engine::AudioSource* s = SFXAudioSource.Get())
        s->SetVolume(sfxVolume);
}

void SoundManager::SaveLocalVolumeData() {
    engine::Prefs::SetFloat(kBGMVolumeKey, bgmVolume);
    engine::Prefs::SetFloat(kSFXVolumeKey, sfxVolume);
    // Applied here, so a setter's new volume is heard without a restart of the music.
    ApplyVolumes();
}
