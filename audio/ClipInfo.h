#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace Vantorra::Core::Audio {

// One cached clip: its path, the clip, how often it was started (the cache
// keeps the most used), and the sources that are playing it now.
class ClipInfo {
public:
    ClipInfo(std::string path, std::shared_ptr<engine::AudioClip> clip);

    const std::string& Path() const { return _path; }
    const std::shared_ptr<engine::AudioClip>& Clip() const { return _clip; }
    std::uint32_t Priority() const { return _priority; }

    // The clip was started on `source`: remember the source, count the use.
    // Sources that have stopped are dropped first, so the chain never holds
    // more than the sources really playing the clip.
    void Chain(engine::AudioSource* source);
    // Drops every source that is gone, stopped or now plays another clip.
    void UpdateChain();
    // Playing somewhere (after pruning).
    bool HasValidChain();
    int ChainCount() const { return _chain ? static_cast<int>(_chain->size()) : 0; }

    // Releases the clip's audio data and forgets it, the count and the chain
    // (the cache is being emptied).
    void Clear();

private:
    std::string _path;
    std::shared_ptr<engine::AudioClip> _clip;
    std::uint32_t _priority = 0;
    std::unique_ptr<std::list<engine::Ref<engine::AudioSource>>> _chain;
};

} // namespace Vantorra::Core::Audio
