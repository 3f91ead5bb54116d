/*
 * Keeps one process-wide list of systems, each tied to a frame phase, and drives a whole frame
 * from it. Step advances time, then goes through the phases in order, calling the scheduler,
 * lifecycle or scene manager for a phase's own work before the systems hooked to that phase. The
 * other stepping calls only repeat Step, and all of them share the state behind L().
 */
#include "engine/core/FrameLoop.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
struct Entry {
    int id;
    FramePhase phase;
    int order;
    FrameLoop::System system;
};
struct LoopState {
    std::vector<Entry> systems;
    int nextId = 1;
    FramePhase phase = FramePhase::Input;
    bool inFrame = false;
};
LoopState& L() {
    static LoopState state;
    return state;
}

// The matching systems are copied out first, because a system may add or remove systems while it
// runs and that would invalidate a loop over the list. One removed during its phase therefore
// still runs this time, and one added waits for the phase's next run.
void RunSystems(FramePhase phase) {
    LoopState& l = L();
    l.phase = phase;
    std::vector<FrameLoop::System> batch;
    for (auto& e : l.systems)
        if (e.phase == phase)
            batch.push_back(e.system);
    for (auto& s : batch)
        s();
}
} // namespace

int FrameLoop::AddSystem(FramePhase phase, System system, int order) {
    LoopState& l = L();
    int id = l.nextId++;
    l.systems.push_back({id, phase, order, std::move(system)});
    // All phases are sorted together, as RunSystems filters by phase later; the stable sort keeps
    // equal orders in the order they were added.
    std::stable_sort(l.systems.begin(), l.systems.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return id;
}

void FrameLoop::RemoveSystem(int id) {
    std::erase_if(L().systems, [id](const Entry& e) { return e.id == id; });
}

void FrameLoop::Step(double seconds) {
    LoopState& l = L();
    l.inFrame = true;
    Time::Advance(seconds);
    RunSystems(FramePhase::Input);
    // Set by hand before the phase's own work, so CurrentPhase is already right inside behaviours;
    // RunSystems would set it only afterwards.
    l.phase = FramePhase::Update;
    Lifecycle::StartAndUpdate();
    RunSystems(FramePhase::Update);
    l.phase = FramePhase::Routines;
    RoutineScheduler::Tick();
    RunSystems(FramePhase::Routines);
    l.phase = FramePhase::Tweens;
    RunSystems(FramePhase::Tweens);
    l.phase = FramePhase::LateUpdate;
    Lifecycle::LateUpdate();
    RunSystems(FramePhase::LateUpdate);
    l.phase = FramePhase::SceneChange;
    SceneManager::ApplyPendingChanges();
    RunSystems(FramePhase::SceneChange);
    l.phase = FramePhase::EndOfFrame;
    RoutineScheduler::TickEndOfFrame();
    RunSystems(FramePhase::EndOfFrame);
    l.phase = FramePhase::Destruction;
    Lifecycle::ProcessDestroyQueue();
    RunSystems(FramePhase::Destruction);
    l.phase = FramePhase::Draw;
    RunSystems(FramePhase::Draw);
    l.inFrame = false;
}

void FrameLoop::StepFrames(int frames, double seconds) {
    for (int i = 0; i < frames; ++i)
        Step(seconds);
}

void FrameLoop::StepSeconds(double seconds, double step) {
    // The small tolerance absorbs rounding: sixty steps of 1/60 may add up to just under 1.0,
    // which would otherwise cost a 61st frame.
    double end = Time::time() + seconds - 1e-9;
    while (Time::time() < end)
        Step(step);
}

FramePhase FrameLoop::CurrentPhase() {
    return L().phase;
}
bool FrameLoop::InFrame() {
    return L().inFrame;
}

void FrameLoop::ResetWorld() {
    SceneManager::Reset();
    // Runs before Lifecycle::Reset, so destructions still queued are carried out first.
    Lifecycle::ProcessDestroyQueue();
    RoutineScheduler::Reset();
    Lifecycle::Reset();
    Time::Reset();
}

} // namespace engine
