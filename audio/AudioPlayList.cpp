/*
 * Files each play under its key, so that one key's sounds, or the whole record, can be stopped and
 * cleared together.
 */
#include "audio/AudioPlayList.h"

namespace Vantorra::Core::Audio {

void AudioPlayList::Add(AudioPlayKey key, const AudioPlayInfo& info) {
    auto [it, created] = _dict.try_emplace(key);
    it->second.push_back(info);
    // The first play under a new key sweeps nothing. An add under a known key drops finished plays
    // from every list.
    if (created)
        return;
    for (auto& [k, plays] : _dict)
        plays.remove_if([](const AudioPlayInfo& p) { return !p.IsPlaying(); });
}

void AudioPlayList::StopAll() {
    for (auto& [key, plays] : _dict)
        for (const AudioPlayInfo& p : plays)
            p.Stop();
    // Keys stay with empty lists, so the next add under one counts as known.
    for (auto& [key, plays] : _dict)
        plays.clear();
}

void AudioPlayList::Stop(AudioPlayKey key) {
    auto it = _dict.find(key);
    if (it == _dict.end())
        return;
    for (const AudioPlayInfo& p : it->second)
        p.Stop();
    it->second.clear();
}

int AudioPlayList::Count(AudioPlayKey key) const {
    auto it = _dict.find(key);
    return it == _dict.end() ? 0 : static_cast<int>(it->second.size());
}

int AudioPlayList::TotalCount() const {
    int n = 0;
    for (auto& [key, plays] : _dict)
        n += static_cast<int>(plays.size());
    return n;
}

} // namespace Vantorra::Core::Audio
