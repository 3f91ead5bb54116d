#pragma once

#include <cstdint>

namespace engine {

// A counter bumped by every change that alters a picture but is not a
// transform change (a sprite swapped, a tint, a text string, a camera
// setting, a texture's pixels). With Transform::GlobalVersion it tells the
// renderer whether a frame can be skipped.
class RenderChanges {
public:
    static uint64_t Bump() { return ++Counter(); }
    static uint64_t Current() { return Counter(); }

    // Folds one value into a subtree's signature: the still-subtree caches
    // (RenderCache, UiCache) compare signatures to tell a still subtree from
    // a changed one.
    static constexpr uint64_t Mix(uint64_t h, uint64_t v) {
        return (h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2))) * 0x100000001b3ull;
    }

private:
    static uint64_t& Counter() {
        static uint64_t counter = 0;
        return counter;
    }
};

} // namespace engine
