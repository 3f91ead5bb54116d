#pragma once

#include "engine/tween/Tween.h"

#include <string_view>

namespace engine {

class Object;

// Owns every running tween that is not part of a sequence and advances them
// once per frame in the frame loop's Tweens phase (installed with the first
// tween). Tweens whose target was destroyed are dropped there without
// completing. A world reset (FrameLoop::ResetWorld, seen as the frame count
// starting again) drops every tween without running its callbacks.
class TweenManager {
public:
    // Takes a new tween into the running set.
    static void Add(const TweenHandle& tween);
    // Hands a tween over to a sequence.
    static void Detach(const Tween* tween);
    // The Tweens phase of one frame.
    static void Tick();

    // Kills the tweens on `target` (inside sequences too); answers how many.
    static int Kill(const Object* target, bool complete = false);
    // Only those on `target` with the given id.
    static int Kill(const Object* target, std::string_view id, bool complete = false);
    // Without this, a string literal id would pick the bool overload.
    static int Kill(const Object* target, const char* id, bool complete = false) {
        return Kill(target, std::string_view(id), complete);
    }
    // Ends every tween at once, without callbacks.
    static void KillAll();
    static bool IsTweening(const Object* target);
    static bool IsTweening(const Object* target, std::string_view id);
    // Running tweens the manager owns (sequences count as one).
    static int ActiveCount();

private:
    // Ends every tween without callbacks: its world is gone or everything stops.
    static void DropAll();
    static void DropIfWorldReset();
};

} // namespace engine
