/*
 * Plays tweens and callbacks on one shared timeline as if they were a single tween. Building calls
 * are checked by CanAdd and store entries with a start time, while length grows to cover the
 * latest end. Once it runs, Render turns a fraction into a time on that timeline and Seek brings
 * the entries to it, using lastTime to tell the direction and which callbacks were crossed.
 * Building has to finish before the start, as later additions are logged and ignored.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <numeric>

namespace engine {

Sequence::Sequence() {
    // Render applies this ease to the whole timeline, on top of each tween's own.
    ForceEase(Ease::Linear);
}

bool Sequence::CanAdd(const char* operation, const TweenHandle* tween) const {
    if (Started() || !IsActive()) {
        Log::Error("[Sequence.{}] the sequence is already playing; build it before it starts",
                   operation);
        return false;
    }
    if (tween) {
        const Tween* t = tween->get();
        if (t == nullptr) {
            Log::Error("[Sequence.{}] there is no tween to add", operation);
            return false;
        }
        if (t == this || t->IsInSequence() || !t->IsActive()) {
            Log::Error("[Sequence.{}] the tween is already in a sequence or has ended", operation);
            return false;
        }
    }
    return true;
}

void Sequence::Place(float at, const TweenHandle& tween) {
    TweenManager::Detach(tween.get());
    tween->MarkInSequence();
    // Settled before TotalDuration is read below, because length needs a finite end.
    if (tween->Loops() < 0) {
        Log::Error("[Sequence.Place] a tween that loops for ever cannot be in a sequence; it "
                   "plays once");
        tween->SetLoops(1);
    }
    Entry e;
    // With length 2, appending a tween of delay 0.5 and total 1 gives start 2.5 and length 3.5;
    // lastStart becomes 2, so a joined tween counts its own delay from there.
    e.start = at + tween->Delay();
    e.tween = tween;
    length = std::max(length, e.start + tween->TotalDuration());
    lastStart = at;
    entries.push_back(std::move(e));
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    if (CanAdd("Append", &tween))
        Place(length, tween);
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    if (CanAdd("Join", &tween))
        Place(lastStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
    if (CanAdd("Insert", &tween))
        Place(std::max(0.0f, atSeconds), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // lastStart stays put, so a Join after the interval still lines up with the last placed tween.
    if (CanAdd("AppendInterval", nullptr) && seconds > 0)
        length += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    return InsertCallback(length, std::move(callback));
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback callback) {
    if (!CanAdd("InsertCallback", nullptr))
        return *this;
    Entry e;
    e.start = std::max(0.0f, atSeconds);
    e.callback = std::move(callback);
    length = std::max(length, e.start);
    entries.push_back(std::move(e));
    return *this;
}

void Sequence::Seek(float time) {
    const bool forward = time >= lastTime;
    // Forward, earlier entries are shown first so later ones on the same value
    // win; backwards the other way round.
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [this, forward](size_t a, size_t b) {
        return forward ? entries[a].start < entries[b].start : entries[a].start > entries[b].start;
    });
    const float from = lastTime;
    lastTime = time;
    for (size_t i : order) {
        if (!IsActive())
            return; // a callback ended the sequence
        Entry& e = entries[i];
        if (!e.tween) {
            // Open at from and closed at time: a callback at 1.0 runs on the step 0.8 to 1.0 and
            // not again on 1.0 to 1.2.
            if (forward && from < e.start && e.start <= time) {
                Callback copy = e.callback;
                if (copy)
                    copy();
            }
            continue;
        }
        Tween& t = *e.tween;
        if (!t.IsActive() || !t.TargetAlive())
            continue;
        float local = time - e.start;
        // A tween not reached yet is left untouched; a started one is clamped to 0 and shows its
        // start.
        if (local < 0 && !t.Started())
            continue;
        local = std::clamp(local, 0.0f, t.TotalDuration());
        // A finished tween clamps to the same local time on later steps, so it stops writing over
        // others on the same value.
        if (local == e.lastLocal)
            continue;
        e.lastLocal = local;
        const bool wasAtEnd = t.atEnd;
        t.GotoNow(local, true);
        if (forward && !wasAtEnd && t.atEnd && t.IsActive())
            t.Run(t.onComplete);
    }
}

void Sequence::Rewind() {
    // Back to every tween's start, last placed first, for the next loop.
    Seek(0);
    // Below zero, so callbacks at time 0 pass the window test in the next loop.
    lastTime = -1;
}

void Sequence::Render(float fraction) {
    const float time = EaseValue(GetEase(), fraction) * length;
    const int loop = CurrentLoop();
    // With length 2 and lastTime 1.9, a callback at 1.95 would be missed when the loop changes, so
    // the old loop is first run to its end, which is 0 for the odd, backward yoyo loops.
    if (lastLoop >= 0 && loop != lastLoop) {
        const bool wasBackwards = IsYoyo() && lastLoop % 2 == 1;
        // Finish the loop that ended before showing the new one.
        Seek(wasBackwards ? 0 : length);
        if (!IsYoyo())
            Rewind();
        else if (wasBackwards)
            lastTime = -1;
    }
    lastLoop = loop;
    if (IsActive())
        Seek(time);
}

void Sequence::EndChildren() {
    for (Entry& e : entries)
        if (e.tween && e.tween->IsActive()) {
            e.tween->ended = true;
            e.tween->completed = e.tween->atEnd;
            e.tween->Run(e.tween->onKill);
        }
}

void Sequence::DropChildren() {
    for (Entry& e : entries)
        if (e.tween)
            e.tween->Drop();
}

int Sequence::KillOnTarget(const Object* target, const std::string* wantedId, bool complete) {
    int killed = 0;
    for (Entry& e : entries) {
        if (!e.tween || !e.tween->IsActive())
            continue;
        // A match is killed whole and counts as one; otherwise the search goes on inside it, which
        // reaches nested sequences.
        if (e.tween->TargetIs(target) && (wantedId == nullptr || e.tween->Id() == *wantedId)) {
            e.tween->Kill(complete);
            ++killed;
        } else {
            killed += e.tween->KillOnTarget(target, wantedId, complete);
        }
    }
    return killed;
}

} // namespace engine
