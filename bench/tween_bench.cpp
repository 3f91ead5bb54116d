// Cost of the tween manager's frame with many running tweens, beside a
// baseline measured in the same run: the same eased scale writes done by a
// plain loop with std::function setters (what a hand-rolled animation list
// would do). The ratio shows what timing, loops, targets and
// callbacks add.
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

using namespace engine;

namespace {

constexpr int kTweens = 1000;

struct PlainTween {
    float start = 1, end = 2, duration = 1e6f, elapsed = 0;
    std::function<void(float)> setter;
};

// The same scale writes on the same objects, from a plain list.
void BM_Baseline_PlainEasedScales(benchmark::State& state) {
    Log::SetConsole(false);
    FrameLoop::ResetWorld();
    std::vector<PlainTween> tweens(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        GameObject* o = GameObject::Create("Sprite");
        tweens[i].setter = [o](float v) { o->transform().SetLocalScale({v, v, 1}); };
    }
    for (auto _ : state)
        for (PlainTween& t : tweens) {
            t.elapsed += 1.0f / 60;
            float k = EaseValue(Ease::OutQuad, t.elapsed / t.duration);
            t.setter(t.start + (t.end - t.start) * k);
        }
    FrameLoop::ResetWorld();
}
BENCHMARK(BM_Baseline_PlainEasedScales);

// Tweens on 1000 objects' scales (target checks, ids, Ref-guarded setters),
// ticked by a real frame of an otherwise empty world.
void BM_FrameWith1000ScaleTweens(benchmark::State& state) {
    Log::SetConsole(false);
    FrameLoop::ResetWorld();
    TweenManager::KillAll();
    for (int i = 0; i < kTweens; ++i) {
        GameObject* o = GameObject::Create("Sprite");
        Tweens::Scale(*o, 2.0f, 1e6f)->SetLoops(-1, LoopType::Yoyo);
    }
    FrameLoop::Step(1.0 / 60);
    for (auto _ : state)
        FrameLoop::Step(1.0 / 60);
    state.counters["tweens"] = TweenManager::ActiveCount();
    TweenManager::KillAll();
    FrameLoop::ResetWorld();
}
BENCHMARK(BM_FrameWith1000ScaleTweens);

// The frame of the same empty world without tweens, to subtract.
void BM_EmptyFrameWith1000Objects(benchmark::State& state) {
    Log::SetConsole(false);
    FrameLoop::ResetWorld();
    TweenManager::KillAll();
    for (int i = 0; i < kTweens; ++i)
        GameObject::Create("Sprite");
    FrameLoop::Step(1.0 / 60);
    for (auto _ : state)
        FrameLoop::Step(1.0 / 60);
    FrameLoop::ResetWorld();
}
BENCHMARK(BM_EmptyFrameWith1000Objects);

} // namespace
