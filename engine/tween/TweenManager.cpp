#include "engine/tween/TweenManager.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

struct ManagerState {
    std::vector<TweenHandle> running;
    bool installed = false;
    long long lastTickFrame = 0;
    // Ticks run so far; tweens remember the count they were added at.
    long long ticks = 0;
    // Tweens dropped while a tick runs live until it ends (one may be running).
    std::vector<TweenHandle> graveyard;
    bool ticking = false;
};

ManagerState& M() {
    static ManagerState state;
    return state;
}

// The frame count only grows, so a count at or below the last ticked frame
// means the world was reset since: the old tweens point into a gone world.
} // namespace

void TweenManager::DropIfWorldReset() {
    ManagerState& m = M();
    if (Time::frameCount() < m.lastTickFrame) {
        TweenManager::DropAll();
        // This frame may still tick: the new world's last ticked frame is the one before.
        m.lastTickFrame = Time::frameCount() - 1;
    }
}

void TweenManager::DropAll() {
    ManagerState& m = M();
    std::vector<TweenHandle> dropped;
    dropped.swap(m.running);
    for (const TweenHandle& t : dropped)
        t->Drop();
    if (m.ticking)
        m.graveyard.insert(m.graveyard.end(), dropped.begin(), dropped.end());
}

void TweenManager::Add(const TweenHandle& tween) {
    if (!tween)
        return;
    ManagerState& m = M();
    if (!m.installed) {
        m.installed = true;
        FrameLoop::AddSystem(FramePhase::Tweens, [] { Tick(); });
    }
    DropIfWorldReset();
    tween->createdFrame = Time::frameCount();
    tween->addedAtTick = m.ticks;
    m.running.push_back(tween);
}

void TweenManager::Detach(const Tween* tween) {
    // During a tick the tick removes it at its end (it is marked by then).
    if (M().ticking)
        return;
    std::erase_if(M().running, [tween](const TweenHandle& t) { return t.get() == tween; });
}

void TweenManager::Tick() {
    ManagerState& m = M();
    if (Time::frameCount() <= m.lastTickFrame) {
        // The world was reset since the last tick: drop the tweens that were
        // already there, keep those made since, in the new world.
        std::vector<TweenHandle> kept;
        for (const TweenHandle& t : m.running)
            if (t->addedAtTick == m.ticks)
                kept.push_back(t);
            else
                t->Drop();
        m.running.swap(kept);
    }
    m.lastTickFrame = Time::frameCount();
    ++m.ticks;
    // By index, without copies: callbacks may add tweens (they wait for the
    // next frame), hand them to sequences (left in place until the end) or
    // drop them all (kept alive in the graveyard until the tick ends).
    m.ticking = true;
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    for (size_t i = 0; i < m.running.size(); ++i) {
        Tween* t = m.running[i].get();
        if (!t->IsActive() || t->IsInSequence())
            continue;
        if (!t->TargetAlive()) {
            t->End(false);
            continue;
        }
        // Made during this frame: it first moves on the next one.
        if (t->createdFrame >= m.lastTickFrame)
            continue;
        t->Advance(t->UsesUnscaledTime() ? unscaled : scaled);
    }
    m.ticking = false;
    m.graveyard.clear();
    std::erase_if(m.running,
                  [](const TweenHandle& t) { return !t->IsActive() || t->IsInSequence(); });
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (target == nullptr)
        return 0;
    std::vector<TweenHandle> batch = M().running;
    int killed = 0;
    for (const TweenHandle& t : batch) {
        if (!t->IsActive())
            continue;
        if (t->TargetIs(target)) {
            t->Kill(complete);
            ++killed;
        } else {
            killed += t->KillOnTarget(target, nullptr, complete);
        }
    }
    return killed;
}

int TweenManager::Kill(const Object* target, std::string_view id, bool complete) {
    if (target == nullptr)
        return 0;
    const std::string key(id);
    std::vector<TweenHandle> batch = M().running;
    int killed = 0;
    for (const TweenHandle& t : batch) {
        if (!t->IsActive())
            continue;
        if (t->TargetIs(target) && t->Id() == key) {
            t->Kill(complete);
            ++killed;
        } else {
            killed += t->KillOnTarget(target, &key, complete);
        }
    }
    return killed;
}

void TweenManager::KillAll() {
    DropAll();
}

bool TweenManager::IsTweening(const Object* target) {
    for (const TweenHandle& t : M().running)
        if (t->IsActive() && t->TargetIs(target) && t->TargetAlive())
            return true;
    return false;
}

bool TweenManager::IsTweening(const Object* target, std::string_view id) {
    for (const TweenHandle& t : M().running)
        if (t->IsActive() && t->TargetIs(target) && t->TargetAlive() && t->Id() == id)
            return true;
    return false;
}

int TweenManager::ActiveCount() {
    DropIfWorldReset();
    return static_cast<int>(std::count_if(M().running.begin(), M().running.end(),
                                          [](const TweenHandle& t) { return t->IsActive(); }));
}

} // namespace engine
