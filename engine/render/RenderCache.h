#pragma once

#include "engine/render/SortingGroup.h"

#include <cstdint>
#include <memory>

namespace engine {

class RenderTexture;

// A sorting group that keeps its subtree drawn in a render texture while the
// subtree stands still (the doll: ~30 layers become one picture). Moving,
// turning or scaling the cache's own object only moves the picture; a change
// inside the subtree (a child moved, a sprite or tint changed) draws the
// layers directly that frame and rebuilds the picture once they are still
// again.
class RenderCache : public SortingGroup {
    WENDLE_COMPONENT(RenderCache)
public:
    RenderCache* AsRenderCache() override { return this; }
    RenderCache() = default;
    RenderCache(const RenderCache& other) : SortingGroup(other) {}

    // Times the picture was (re)built, for tests and benchmarks.
    int rebuilds() const { return cache.rebuildCount; }
    // Whether the last drawn frame came from the cached picture.
    bool drewFromCache() const { return cache.lastFromCache; }

    // Kept by the renderer; not for game code.
    struct State {
        std::shared_ptr<RenderTexture> picture;
        uint64_t signature = 0;
        bool valid = false;
        int stillFrames = 0;
        int rebuildCount = 0;
        bool lastFromCache = false;
        float bx = 0, by = 0, bw = 0, bh = 0; // cached bounds in local units
    };
    State cache;
};

} // namespace engine
