#pragma once

#include <cstdint>

namespace engine {

// A counter bumped by every change to what the pointer can hit that is
// neither a transform or hierarchy change nor a picture change: a graphic
// taking or letting through the pointer, a group blocking raycasts, a mask
// switched. With Transform::GlobalVersion and RenderChanges it tells the
// event system that the object under a pointer that did not move is still
// the same one, so a still frame need not search the UI for it again.
class HitChanges {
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
