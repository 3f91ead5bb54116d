#pragma once

#include "engine/core/Object.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>

// Routines: work that spans frames, written as C++20 coroutines.
//
//   engine::Routine Blink(Ref<Image> img) {
//       co_await engine::Seconds(0.5f);
//       img->SetEnabled(false);
//       co_await engine::NextFrame();
//   }
//   behaviour->StartCoroutine(Blink(img));
//
// A routine runs at once up to its first wait, then is resumed by the frame
// loop when its wait is over: NextFrame (next frame's routine phase),
// Seconds (game time), SecondsRealtime (unscaled time), Until (a condition,
// checked each frame), EndOfFrame (this frame's end), or another routine
// (co_await routine or its handle). A routine belongs to a behaviour and dies
// with it; it never resumes after its owner is gone.
namespace engine {

class Behaviour;
class Routine;

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, Until, EndOfFrame, Routine };

struct RoutineState {
    Ref<Behaviour> owner;
    Behaviour* ownerRaw = nullptr;
    std::coroutine_handle<> handle;
    bool done = false;
    bool running = false;
    bool stopRequested = false;
    WaitKind wait = WaitKind::None;
    long long waitFrame = 0;
    double wakeTime = 0;
    std::function<bool()> until;
    std::shared_ptr<RoutineState> waitingOn;
    bool IsDone() const { return done; }
};

using RoutineHandle = std::shared_ptr<RoutineState>;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : coro(h) {}
    Routine(Routine&& o) noexcept : coro(o.coro) { o.coro = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Takes the coroutine out; the scheduler owns it from then on.
    std::coroutine_handle<promise_type> Release() {
        auto h = coro;
        coro = {};
        return h;
    }
    bool Valid() const { return static_cast<bool>(coro); }

    // co_await another routine: it starts at once on the same owner and the
    // caller resumes once it has finished.
    struct Awaiter {
        Routine* child;
        RoutineHandle started;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<promise_type> parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{this, nullptr}; }

private:
    std::coroutine_handle<promise_type> coro;
};

// Awaitables.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
struct SecondsRealtime {
    float seconds;
    explicit SecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
// The condition may capture by reference (frame locals live as long as the
// routine) or capture plain values such as pointers. A lambda that copies an
// object with a destructor (a string, a shared_ptr) into itself inside a
// co_await expression is destroyed twice by g++ 12, so such lambdas are
// refused here; capture by reference, or bind the Until to a local first.
struct Until {
    std::function<bool()> predicate;
    template <class F>
    explicit Until(F p) : predicate(std::move(p)) {
        static_assert(std::is_trivially_destructible_v<F>,
                      "capture by reference in an Until condition: g++ 12 destroys by-copy "
                      "captures of a co_await temporary twice");
    }
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
// co_await a handle from StartCoroutine: resumes once that routine is done.
struct WaitFor {
    RoutineHandle other;
    explicit WaitFor(RoutineHandle h) : other(std::move(h)) {}
    bool await_ready() const noexcept { return !other || other->done; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Owns every running routine and resumes them at the frame loop's routine
// and end-of-frame points.
class RoutineScheduler {
public:
    static RoutineHandle Start(Behaviour& owner, Routine routine);
    static void Stop(const RoutineHandle& handle);
    static void StopAllOf(const Behaviour* owner);
    static void StopAllOnObjectTree(const class GameObject* root);
    static void Tick();
    static void TickEndOfFrame();
    static int RunningCount();
    static void Reset();
};

} // namespace engine
