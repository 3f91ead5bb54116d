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

private:
    static uint64_t& Counter() {
        static uint64_t counter = 0;
        return counter;
    }
};

} // namespace engine
