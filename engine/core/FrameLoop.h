#pragma once

#include <functional>

// One frame, always in the same order:
//   Input → Update (Start, then Update) → Routines → Tweens → LateUpdate →
//   SceneChange → EndOfFrame → Destruction → Draw
// Only Update, Routines, LateUpdate, SceneChange, EndOfFrame and Destruction
// do work of their own (behaviours, routines, queued scene changes, end-of-frame
// routines, destroyed objects); Input, Tweens and Draw are only where engine
// systems (input, tweens, audio, the renderer) hook in with AddSystem, after a
// phase's own work. The host calls Step once per frame with the real or a
// fixed time step.
namespace engine {

enum class FramePhase {
    Input,
    Update,
    Routines,
    Tweens,
    LateUpdate,
    SceneChange,
    EndOfFrame,
    Destruction,
    Draw
};

class FrameLoop {
public:
    using System = std::function<void()>;
    // Systems of one phase run in ascending `order`, then in the order added.
    static int AddSystem(FramePhase phase, System system, int order = 0);
    static void RemoveSystem(int id);

    static void Step(double seconds);
    // Runs frames of a fixed step (1/60 s by default) until `frames` have passed.
    static void StepFrames(int frames, double seconds = 1.0 / 60.0);
    // Runs fixed-step frames until `seconds` of game time have passed.
    static void StepSeconds(double seconds, double step = 1.0 / 60.0);
    static FramePhase CurrentPhase();
    static bool InFrame();

    // Scenes, objects, routines, lifecycles and time back to a clean start.
    // Systems added with AddSystem are kept (engine systems install once).
    static void ResetWorld();
};

} // namespace engine
