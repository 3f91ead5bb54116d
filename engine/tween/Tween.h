#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>
#include <string>

// A change of something over time: a value tween or a sequence of them.
// Tweens are made by the helpers in Tweens.h, owned by the TweenManager (or
// by the sequence they were appended to) and advanced once per frame in the
// frame loop's Tweens phase. A tween made during a frame first moves on the
// next frame. Settings are chained: `t->SetEase(Ease::OutQuad).SetDelay(0.2f)`.
//
// A tween may have a target object: it is killed with Tweens::Kill(target)
// and dies by itself, without completing, when the target is destroyed.
// A routine waits for one it holds with
//   auto t = Tweens::Scale(*obj, 1.0f, 0.2f);
//   co_await Until([&t] { return !t->IsActive(); });
namespace engine {

enum class LoopType {
    Restart, // every loop runs from the start value to the end value
    Yoyo,    // odd loops run backwards
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // The default curve is OutQuad (sequences: Linear).
    Tween& SetEase(Ease value);
    // Seconds to wait before the first loop; a tween in a sequence starts
    // that much after its place in the sequence.
    Tween& SetDelay(float seconds);
    // loops -1 repeats for ever (not allowed inside a sequence).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetTarget(const Object* target);
    // A tag so one kind of tween on a target can be stopped alone ("scale").
    Tween& SetId(std::string value);
    // Runs on unscaled time: ignores Time::timeScale (menus while the game is slowed).
    Tween& SetUnscaledTime(bool unscaled = true);
    Tween& OnStart(Callback callback);
    Tween& OnUpdate(Callback callback);
    // After each finished loop.
    Tween& OnStepComplete(Callback callback);
    Tween& OnComplete(Callback callback);
    // When the tween ends for any reason (completed, killed, target gone);
    // the target may already be destroyed then.
    Tween& OnKill(Callback callback);

    // Stops the tween where it is; with complete, it first jumps to its end
    // value and runs its completion. An infinite loop completes at the end of
    // its current loop.
    void Kill(bool complete = false);
    // Jumps to the end and completes.
    void Complete() { Kill(true); }
    void Pause() { paused = true; }
    void Play() { paused = false; }

    // Still running or waiting (not completed, killed or dropped with its target).
    bool IsActive() const { return !ended; }
    bool IsComplete() const { return completed; }
    bool IsPlaying() const { return !ended && !paused; }
    bool IsInSequence() const { return inSequence; }
    bool HasTarget() const { return targetLife != nullptr; }
    // Whether the target is the given object (identity, alive or not).
    bool TargetIs(const Object* object) const { return targetRaw == object && object != nullptr; }
    bool TargetAlive() const { return !targetLife || targetLife->object != nullptr; }
    const std::string& Id() const { return id; }
    Ease GetEase() const { return ease; }
    float Delay() const { return delay; }
    int Loops() const { return loops; }
    // One loop's length in seconds.
    virtual float LoopDuration() const = 0;
    // All loops, without the delay; infinite loops answer a negative value.
    float TotalDuration() const;
    // Seconds run so far, without the delay.
    double Elapsed() const { return elapsed; }
    int CompletedLoops() const { return completedLoops; }

    // Moves the tween on by `seconds` of its own time (the manager calls this;
    // the caller keeps the tween alive meanwhile). Returns true when it has ended.
    bool Advance(double seconds);
    // Puts the tween at `time` seconds after its start (delay excluded) and
    // shows the value there; used by sequences, which own their tweens' time.
    void Goto(double time, bool runCallbacks);
    bool UsesUnscaledTime() const { return unscaledTime; }

protected:
    Tween() = default;
    // The first time the tween is shown: capture start values.
    virtual void Startup() {}
    // Shows the state at `fraction` (0..1 of one loop, before easing, already
    // turned for backwards yoyo loops).
    virtual void Render(float fraction) = 0;
    // Sequences end their own tweens with them.
    virtual void EndChildren() {}
    virtual void DropChildren() {}
    // Sequences kill their tweens on the target; answers how many.
    virtual int KillOnTarget(const Object* /*target*/, const std::string* /*id*/,
                             bool /*complete*/) {
        return 0;
    }
    // The loop being shown (0 for the first).
    int CurrentLoop() const { return currentLoop; }
    bool IsYoyo() const { return loopType == LoopType::Yoyo; }
    void ForceEase(Ease value) { ease = value; }
    void MarkInSequence() { inSequence = true; }
    bool Started() const { return started; }
    bool paused = false;

private:
    friend class Sequence;
    friend class TweenManager;
    void EnsureStarted();
    void GotoNow(double time, bool runCallbacks);
    void End(bool asCompleted);
    // Ends this tween and its sequence's tweens without any callback.
    void Drop();
    void Run(const Callback& callback);

    Ease ease = Ease::OutQuad;
    float delay = 0;
    double delayLeft = 0;
    bool delaySet = false;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::shared_ptr<ObjectLife> targetLife;
    const Object* targetRaw = nullptr;
    std::string id;
    bool unscaledTime = false;
    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

    double elapsed = 0; // double: thousands of float frame steps add up exactly enough
    int completedLoops = 0;
    bool started = false;
    bool completed = false;
    bool ended = false;
    bool inSequence = false;
    bool atEnd = false;
    int currentLoop = 0;
    long long createdFrame = 0;
    long long addedAtTick = 0;
};

using TweenHandle = std::shared_ptr<Tween>;

} // namespace engine
