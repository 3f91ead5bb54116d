#pragma once

#include "audio/AudioPlayInfo.h"

#include <list>
#include <unordered_map>

namespace Vantorra::Core::Audio {

// Anything that identifies who asked for a sound (an object's address, a
// type's identity); plays stopped together share a key.
using AudioPlayKey = const void*;

// The audio engine's record of what plays under which key, so a caller can
// stop all its sounds at once. Records of finished plays are dropped as new
// plays come in.
class AudioPlayList {
public:
    void Add(AudioPlayKey key, const AudioPlayInfo& info);
    void StopAll();
    // Does nothing for a key with no record.
    void Stop(AudioPlayKey key);

    int Count(AudioPlayKey key) const;
    int TotalCount() const;

private:
    std::unordered_map<AudioPlayKey, std::list<AudioPlayInfo>> _dict;
};

} // namespace Vantorra::Core::Audio
