// Costs of the engine core's frame, object creation and scene loading, each
// beside a baseline measured in the same run (a plain loop doing the same
// work without the engine), so the ratio shows what the engine adds.
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace engine;

namespace {

class Spinner : public Behaviour {
    WENDLE_COMPONENT(Spinner)
public:
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

// The same work as Spinner without any engine: virtual call per object.
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainSpinner : PlainBase {
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

void Quiet() {
    Log::SetConsole(false);
}

void BM_Baseline_VirtualUpdate10k(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < 10000; ++i)
        objects.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state)
        for (auto& o : objects)
            o->Update();
}
BENCHMARK(BM_Baseline_VirtualUpdate10k);

void BM_FrameWith10kBehaviours(benchmark::State& state) {
    Quiet();
    FrameLoop::ResetWorld();
    for (int i = 0; i < 10000; ++i)
        GameObject::Create("Spinner")->AddComponent<Spinner>();
    FrameLoop::Step(1.0 / 60);
    for (auto _ : state)
        FrameLoop::Step(1.0 / 60);
    FrameLoop::ResetWorld();
}
BENCHMARK(BM_FrameWith10kBehaviours);

void BM_Baseline_NewDelete1k(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::unique_ptr<PlainBase>> objects;
        for (int i = 0; i < 1000; ++i)
            objects.push_back(std::make_unique<PlainSpinner>());
        benchmark::DoNotOptimize(objects.data());
    }
}
BENCHMARK(BM_Baseline_NewDelete1k);

void BM_CreateAndDestroy1kObjects(benchmark::State& state) {
    Quiet();
    FrameLoop::ResetWorld();
    for (auto _ : state) {
        std::vector<GameObject*> made;
        made.reserve(1000);
        for (int i = 0; i < 1000; ++i) {
            GameObject* g = GameObject::Create("Temp");
            g->AddComponent<Spinner>();
            made.push_back(g);
        }
        for (GameObject* g : made)
            Destroy(g);
        FrameLoop::Step(1.0 / 60); // the frame that frees them
    }
    FrameLoop::ResetWorld();
}
BENCHMARK(BM_CreateAndDestroy1kObjects);

void BM_SceneLoad500Objects(benchmark::State& state) {
    Quiet();
    FrameLoop::ResetWorld();
    SceneManager::RegisterScene("Bench", 7, [](Scene&) {
        for (int i = 0; i < 50; ++i) {
            GameObject* group = GameObject::Create("Group");
            for (int j = 0; j < 9; ++j)
                GameObject::Create("Item", group)->AddComponent<Spinner>();
        }
    });
    for (auto _ : state) {
        SceneManager::LoadScene("Bench");
        FrameLoop::Step(1.0 / 60);
    }
    FrameLoop::ResetWorld();
    SceneManager::UnregisterAll();
}
BENCHMARK(BM_SceneLoad500Objects);

} // namespace
