/*
 * Keeps one tween's clock and turns elapsed time into a loop index and a fraction for the virtual
 * Render. Advance uses up the delay, then moves on through GotoNow, which starts the tween on
 * first use, renders it and runs the step callbacks. GotoNow only notes in atEnd that the last
 * loop is over; Advance or Kill then calls End, after testing again that no callback has ended the
 * tween.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

Tween& Tween::SetEase(Ease value) {
    ease = value;
    return *this;
}

// Once the tween has started, only the stored delay changes; the countdown is left alone. The
// negated test also turns NaN into 0.
Tween& Tween::SetDelay(float seconds) {
    if (!(seconds >= 0)) {
        Log::Error("[Tween.SetDelay] a delay of {} s is not possible; using 0", seconds);
        seconds = 0;
    }
    delay = seconds;
    if (!started)
        delayLeft = seconds;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (count == 0 || count < -1) {
        Log::Error("[Tween.SetLoops] {} loops is not possible; using 1", count);
        count = 1;
    }
    loops = count;
    loopType = type;
    return *this;
}

// The raw pointer is compared for identity, while the shared life record tells whether the object
// still exists.
Tween& Tween::SetTarget(const Object* target) {
    targetRaw = target;
    targetLife = target ? target->Life() : nullptr;
    return *this;
}

Tween& Tween::SetId(std::string value) {
    id = std::move(value);
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    unscaledTime = unscaled;
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(Callback callback) {
    onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(Callback callback) {
    onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(Callback callback) {
    onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(Callback callback) {
    onKill = std::move(callback);
    return *this;
}

float Tween::TotalDuration() const {
    if (loops < 0)
        return -1;
    return LoopDuration() * static_cast<float>(loops);
}

void Tween::Run(const Callback& callback) {
    if (callback) {
        // A copy: the callback may replace itself or end this tween.
        Callback copy = callback;
        copy();
    }
}

void Tween::EnsureStarted() {
    if (started)
        return;
    // Set before Startup and onStart, so a callback that moves this tween again does not start it
    // twice.
    started = true;
    Startup();
    Run(onStart);
}

void Tween::Goto(double time, bool runCallbacks) {
    auto keepAlive = weak_from_this().lock(); // callbacks may drop the last owner
    GotoNow(time, runCallbacks);
}

void Tween::GotoNow(double time, bool runCallbacks) {
    if (ended)
        return;
    EnsureStarted();
    const double loopLength = LoopDuration();
    const double total = TotalDuration();
    if (!(time >= 0))
        time = 0;
    const bool finished = total >= 0 && time >= total;
    if (finished)
        time = total;
    elapsed = time;

    int loopIndex = 0;
    float fraction = 1;
    if (loopLength <= 0) {
        loopIndex = loops > 0 ? loops - 1 : 0;
    } else if (finished) {
        loopIndex = loops - 1;
    } else {
        // With 0.5 s loops, time 0.6 gives 1.2: loop 1, fraction 0.2, which a yoyo tween renders
        // as 0.8.
        const double loopsSoFar = time / loopLength;
        loopIndex = static_cast<int>(std::floor(loopsSoFar));
        fraction = static_cast<float>(loopsSoFar - loopIndex);
    }
    currentLoop = loopIndex;
    const bool backwards = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    Render(backwards ? 1 - fraction : fraction);
    if (ended)
        return; // a callback inside Render ended it

    const int loopsDone = finished ? loops : loopIndex;
    if (runCallbacks) {
        Run(onUpdate);
        // One long step can pass several loops: going from 0 done to 3 runs onStepComplete three
        // times, unless a callback ends the tween.
        while (completedLoops < loopsDone && !ended) {
            ++completedLoops;
            Run(onStepComplete);
        }
    }
    completedLoops = loopsDone;
    atEnd = finished;
}

bool Tween::Advance(double seconds) {
    if (ended)
        return true;
    if (paused)
        return false;
    if (!(seconds >= 0))
        seconds = 0;
    if (delayLeft > 0) {
        delayLeft -= seconds;
        if (delayLeft > 0)
            return false;
        // The overshoot carries into the first loop: 0.1 s left and a 0.25 s step move the tween
        // by 0.15 s.
        seconds = -delayLeft;
        delayLeft = 0;
    }
    GotoNow(elapsed + seconds, true);
    if (!ended && atEnd)
        End(true);
    return ended;
}

void Tween::Kill(bool complete) {
    if (ended)
        return;
    auto keepAlive = weak_from_this().lock(); // callbacks may drop the last owner
    if (complete && TargetAlive()) {
        const float total = TotalDuration();
        if (total >= 0) {
            Goto(total, true);
        } else {
            // An endless loop completes at the end of the loop it is in.
            const double loopLength = LoopDuration();
            // Stops just short of the boundary: 0.5 s loops at 1.2 s give just under 1.5, still
            // loop 2 and not the start of loop 3. The Render below then shows the exact end.
            double loopEnd =
                loopLength > 0 ? (std::floor(elapsed / loopLength) + 1) * loopLength - 1e-6 : 0;
            Goto(loopEnd, false);
            const bool backwards = loopType == LoopType::Yoyo && currentLoop % 2 == 1;
            Render(backwards ? 0 : 1);
        }
        if (!ended)
            End(true);
        return;
    }
    End(false);
}

// Marks the tween ended before running anything, so a Kill from a callback returns at once.
// Children end before this tween's own callbacks, and onKill follows onComplete.
void Tween::End(bool asCompleted) {
    if (ended)
        return;
    ended = true;
    completed = asCompleted;
    EndChildren();
    if (asCompleted)
        Run(onComplete);
    Run(onKill);
}

} // namespace engine

namespace engine {

void Tween::Drop() {
    if (ended)
        return;
    ended = true;
    DropChildren();
}

} // namespace engine
