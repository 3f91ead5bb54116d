#pragma once

#include "audio/ClipInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Vantorra::Core::Audio {

// The audio engine's clips by resource path, with use counts. When it grows
// to its clear condition it trims itself, dropping the least-used idle clips
// first and never a clip that is playing.
class CacheAudio {
public:
    // The clear condition is at least 16 and the trim target at least 8.
    CacheAudio(int autoClearCondition = 16, int autoClearTargetCount = 8);

    // Loads the clip at `path` into the cache (and its audio data when
    // `preloadData`); false when there is no such clip (logged).
    bool Cache(std::string_view path, bool preloadData);
    // The entry for `path`, caching it first; none when it cannot be loaded.
    std::shared_ptr<ClipInfo> GetClipInfo(std::string_view path, bool preloadData);
    // Trims the cache down to `targetRemaingCount` entries where it can.
    void ClearAudio_BasedOnPriority(int targetRemaingCount);
    // Releases every clip's audio data and empties the cache.
    void ClearAudio_All();

    int Count() const { return static_cast<int>(_dict.size()); }
    bool Contains(std::string_view path) const;
    int AutoClearCondition() const { return _autoClearCondition; }
    int AutoClearTargetCount() const { return _autoClearTargetCount; }

private:
    bool OnPreloadAudio(std::string_view path, bool preloadData);

    std::unordered_map<std::string, std::shared_ptr<ClipInfo>> _dict;
    int _autoClearCondition;
    int _autoClearTargetCount;
};

} // namespace Vantorra::Core::Audio
