/*
 * Finds clips by path, loads those it does not yet hold and trims itself to stay near its limits.
 * Both Cache and GetClipInfo go through OnPreloadAudio, which trims before it adds. Which entries
 * go depends on ClipInfo, whose chain tells playing from idle and whose priority counts the
 * starts.
 */
#include "audio/CacheAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <vector>

namespace Vantorra::Core::Audio {

CacheAudio::CacheAudio(int autoClearCondition, int autoClearTargetCount)
    : _autoClearCondition(std::max(16, autoClearCondition)),
      _autoClearTargetCount(std::max(8, autoClearTargetCount)) {
    _dict.reserve(static_cast<std::size_t>(_autoClearCondition));
}

bool CacheAudio::Contains(std::string_view path) const {
    auto it = _dict.find(std::string(path));
    return it != _dict.end() && it->second != nullptr;
}

bool CacheAudio::Cache(std::string_view path, bool preloadData) {
    return OnPreloadAudio(path, preloadData);
}

bool CacheAudio::OnPreloadAudio(std::string_view path, bool preloadData) {
    if (auto it = _dict.find(std::string(path)); it != _dict.end() && it->second) {
        if (preloadData && it->second->Clip())
            it->second->Clip()->LoadAudioData();
        return true;
    }
    std::shared_ptr<engine::AudioClip> clip = engine::Resources::Load<engine::AudioClip>(path);
    if (!clip) {
        engine::Log::Warning("[CacheAudio - OnPreloadAudio] Clip({}) is null !", path);
        return false;
    }
    if (preloadData)
        clip->LoadAudioData();
    // Trimming comes before the insert, so the new, never played clip cannot be the one dropped,
    // and both limits are one lower to leave room for it. With 16 and 8, a new clip that finds 15
    // entries trims them to 7 and makes 8, if enough are idle.
    if (Count() >= _autoClearCondition - 1)
        ClearAudio_BasedOnPriority(_autoClearTargetCount - 1);
    _dict[std::string(path)] = std::make_shared<ClipInfo>(std::string(path), std::move(clip));
    return true;
}

std::shared_ptr<ClipInfo> CacheAudio::GetClipInfo(std::string_view path, bool preloadData) {
    if (!OnPreloadAudio(path, preloadData)) {
        engine::Log::Warning("[CacheAudio - GetClipInfo] Clip({}) is null !", path);
        return nullptr;
    }
    // The entry is there: OnPreloadAudio has just found it or put it in.
    return _dict[std::string(path)];
}

void CacheAudio::ClearAudio_BasedOnPriority(int targetRemaingCount) {
    if (Count() <= targetRemaingCount)
        return;
    struct Ranked {
        std::string path;
        std::shared_ptr<ClipInfo> info;
        bool playing;
        std::uint32_t priority;
    };
    // Paths and entries are copied, so erasing from the map cannot disturb the walk over this
    // list.
    std::vector<Ranked> list;
    list.reserve(_dict.size());
    for (auto& [path, info] : _dict) {
        bool playing = info && info->HasValidChain();
        list.push_back({path, info, playing, info ? info->Priority() : 0});
    }
    // Playing clips first, then the most used: the walk from the end meets
    // the least-used idle clips first and stops at the first playing one.
    std::stable_sort(list.begin(), list.end(), [](const Ranked& a, const Ranked& b) {
        if (a.playing != b.playing)
            return a.playing;
        return a.priority > b.priority;
    });
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->info && it->info->HasValidChain())
            break;
        if (Count() <= targetRemaingCount)
            break;
        // The clip's data stays: a source may still hold the clip.
        _dict.erase(it->path);
    }
}

void CacheAudio::ClearAudio_All() {
    // Entries are emptied, not just dropped, so a ClipInfo still held elsewhere loses its clip and
    // chain too.
    for (auto& [path, info] : _dict)
        if (info)
            info->Clear();
    _dict.clear();
}

} // namespace Vantorra::Core::Audio
