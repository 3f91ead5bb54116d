/*
 * Runs coroutines as routines owned by behaviours. Start gives the coroutine a shared state, puts
 * it in the Running list and resumes it up to its first wait. Each awaitable records in that state
 * what it waits for, and Tick or TickEndOfFrame resumes the routine once the wait is over. Finish
 * destroys the coroutine frame and marks the state done, and Sweep later drops it from the list.
 * The state must outlive the frame, since the promise holds a bare pointer to it.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <exception>
#include <vector>

namespace engine {
namespace {

// Never destroyed: behaviours of scenes still loaded at program exit stop
// their routines here after every static has ended.
std::vector<RoutineHandle>& Running() {
    static auto* list = new std::vector<RoutineHandle>();
    return *list;
}

using PromiseHandle = std::coroutine_handle<Routine::promise_type>;

RoutineState& StateOf(PromiseHandle h) {
    WENDLE_ASSERT(h.promise().state != nullptr, "a routine awaited outside the scheduler");
    return *h.promise().state;
}

void Finish(RoutineState& s) {
    if (s.handle) {
        s.handle.destroy();
        s.handle = {};
    }
    s.done = true;
    s.wait = WaitKind::None;
    s.until = nullptr;
    s.waitingOn.reset();
}

// Resumes one routine; finishes it if it ran to its end or was stopped while running.
void Resume(RoutineState& s) {
    // Cleared before resuming, because the next await_suspend sets it during resume() and clearing
    // it afterwards would erase that wait.
    s.wait = WaitKind::None;
    s.running = true;
    s.handle.resume();
    s.running = false;
    // A routine that stops itself cannot have its frame destroyed while it runs, so Stop leaves
    // the request for here.
    if (s.stopRequested || s.handle.done())
        Finish(s);
}

// False ends the routine rather than pausing it: the ticks stop it, and activating the object
// again does not bring it back.
bool OwnerCanRun(const RoutineState& s) {
    Behaviour* owner = s.owner.Get();
    return owner != nullptr && owner->IsAttached() && !owner->IsDestroying() &&
           owner->gameObject().activeInHierarchy();
}

bool Ready(const RoutineState& s) {
    switch (s.wait) {
    case WaitKind::None:
        return true;
    case WaitKind::NextFrame:
        // A wait begun in frame 10 is over in frame 11, however often Tick runs in frame 10.
        return Time::frameCount() > s.waitFrame;
    // A little slack so sums of frame steps that land on the wake time count.
    case WaitKind::Seconds:
        return Time::time() + 1e-7 >= s.wakeTime;
    case WaitKind::SecondsRealtime:
        return Time::unscaledTime() + 1e-7 >= s.wakeTime;
    case WaitKind::Until:
        return s.until && s.until();
    case WaitKind::EndOfFrame:
        return false;
    case WaitKind::Routine:
        return !s.waitingOn || s.waitingOn->done;
    }
    return true;
}

void Sweep() {
    std::erase_if(Running(), [](const RoutineHandle& h) { return h->done; });
}

} // namespace

// Rethrows to reach the exception's message. The coroutine then goes to its final suspend point,
// so Resume finishes it like one that ended normally, and a waiting parent simply continues.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Exception("[Routine] a routine ended with an exception: {}", e.what());
    } catch (...) {
        Log::Exception("[Routine] a routine ended with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (coro)
            coro.destroy();
        coro = o.coro;
        o.coro = {};
    }
    return *this;
}

// Frees a coroutine that was never handed to the scheduler; Release empties the handle, so a
// started one is not destroyed here.
Routine::~Routine() {
    if (coro)
        coro.destroy();
}

// Starts the child inside the parent's own resume. False lets the parent go on at once, when the
// owner is gone, Start refused or the child already ended. A child that ends later, during Tick,
// is listed after its parent, so the parent resumes in the next Tick.
bool Routine::Awaiter::await_suspend(PromiseHandle parent) {
    RoutineState& ps = StateOf(parent);
    Behaviour* owner = ps.owner.Get();
    if (owner == nullptr)
        return false;
    started = RoutineScheduler::Start(*owner, std::move(*child));
    if (!started || started->done)
        return false; // finished at once: go on without waiting
    ps.wait = WaitKind::Routine;
    ps.waitingOn = started;
    return true;
}

void NextFrame::await_suspend(PromiseHandle h) const {
    RoutineState& s = StateOf(h);
    s.wait = WaitKind::NextFrame;
    s.waitFrame = Time::frameCount();
}

void Seconds::await_suspend(PromiseHandle h) const {
    RoutineState& s = StateOf(h);
    s.wait = WaitKind::Seconds;
    s.wakeTime = Time::time() + seconds;
}

void SecondsRealtime::await_suspend(PromiseHandle h) const {
    RoutineState& s = StateOf(h);
    s.wait = WaitKind::SecondsRealtime;
    s.wakeTime = Time::unscaledTime() + seconds;
}

void Until::await_suspend(PromiseHandle h) {
    RoutineState& s = StateOf(h);
    s.wait = WaitKind::Until;
    s.until = std::move(predicate);
}

void EndOfFrame::await_suspend(PromiseHandle h) const {
    StateOf(h).wait = WaitKind::EndOfFrame;
}

void WaitFor::await_suspend(PromiseHandle h) const {
    RoutineState& s = StateOf(h);
    s.wait = WaitKind::Routine;
    s.waitingOn = other;
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    if (!routine.Valid())
        return nullptr;
    if (!owner.IsAttached() || !owner.gameObject().activeInHierarchy()) {
        Log::Error("[Behaviour.StartCoroutine] cannot start a routine: '{}' is inactive",
                   owner.IsAttached() ? owner.gameObject().name : std::string("(detached)"));
        return nullptr;
    }
    auto state = std::make_shared<RoutineState>();
    state->owner = Ref<Behaviour>(&owner);
    state->ownerRaw = &owner;
    auto h = routine.Release();
    // Must be set before Resume, since the first await looks up the state here.
    h.promise().state = state.get();
    state->handle = h;
    Running().push_back(state);
    Resume(*state);
    return state;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!handle || handle->done)
        return;
    if (handle->running) {
        handle->stopRequested = true;
        return;
    }
    Finish(*handle);
}

// Compares ownerRaw, which still matches when owner.Get() answers null.
void RoutineScheduler::StopAllOf(const Behaviour* owner) {
    // Copy: finishing a routine destroys its frame, which may release handles.
    std::vector<RoutineHandle> list = Running();
    for (auto& h : list)
        if (h->ownerRaw == owner)
            Stop(h);
}

void RoutineScheduler::StopAllOnObjectTree(const GameObject* root) {
    std::vector<RoutineHandle> list = Running();
    for (auto& h : list) {
        if (h->done)
            continue;
        Behaviour* owner = h->owner.Get();
        if (owner == nullptr) {
            Stop(h);
            continue;
        }
        for (const GameObject* g = &owner->gameObject(); g != nullptr; g = g->parent())
            if (g == root) {
                Stop(h);
                break;
            }
    }
}

void RoutineScheduler::Tick() {
    // Works on a copy, as a resumed routine may start others and grow Running. Those have already
    // run to their first wait and are not visited in this pass.
    std::vector<RoutineHandle> list = Running();
    for (auto& h : list) {
        if (h->done || h->wait == WaitKind::EndOfFrame)
            continue;
        if (!OwnerCanRun(*h)) {
            Stop(h);
            continue;
        }
        if (Ready(*h))
            Resume(*h);
    }
    Sweep();
}

void RoutineScheduler::TickEndOfFrame() {
    std::vector<RoutineHandle> list = Running();
    for (auto& h : list) {
        if (h->done || h->wait != WaitKind::EndOfFrame)
            continue;
        if (!OwnerCanRun(*h)) {
            Stop(h);
            continue;
        }
        Resume(*h);
    }
    Sweep();
}

int RoutineScheduler::RunningCount() {
    int n = 0;
    for (auto& h : Running())
        if (!h->done)
            ++n;
    return n;
}

// Finishes directly, without Stop's check for a running routine, so it must not be called from
// inside one.
void RoutineScheduler::Reset() {
    std::vector<RoutineHandle> list = Running();
    for (auto& h : list)
        Finish(*h);
    Running().clear();
}

} // namespace engine
