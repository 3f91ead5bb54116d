// A UI canvas of 200 widgets (a panel with a text label each, half of them
// buttons) at 621×1104: the whole frame (input, events, layout, drawing)
// when nothing changes, which should cost at most 1 ms, and for comparison
// when one label changes every frame and when everything is drawn anyway.
// Pick the renderer with WENDLE_RENDERER=gl|software.
//
// Each frame of ours is paired with the raw frame of the same canvas drawn
// just before it on the same renderer (bare SDL: every panel filled and every
// label's raster copied, every frame): the time is ours, raw_ms and ratio
// (ours / raw) are counters, so both sides see the same machine load.
#include "bench/RawScreen.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidgets = 200;

using bench_support::Finish;
constexpr int kPairedFrames = 400;

std::vector<Text*> MakeCanvas(bench_support::RawScreen* raw = nullptr) {
    RenderDevice::EnsureHeadless(621, 1104);
    Input::SetScreenSize(621, 1104);
    RenderSystem::Install();
    EventSystem::Install();
    FrameLoop::ResetWorld();
    Input::Reset();
    EventSystem::Reset();
    auto* canvasObject = GameObject::Create("Canvas");
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    canvas->UpdateRootRect();
    // 10 columns of 20 rows, each widget 110×96 reference pixels.
    std::vector<Text*> labels;
    for (int i = 0; i < kWidgets; ++i) {
        auto* widget = GameObject::Create("Widget", canvasObject);
        auto* rt = widget->AddComponent<RectTransform>();
        rt->SetSizeDelta({110, 96});
        rt->SetAnchoredPosition({-558.0f + (i % 10) * 124, 1000.0f - (i / 10) * 104});
        widget->AddComponent<Image>()->SetColor({0.9f, 0.5f + (i % 5) * 0.1f, 0.6f, 1});
        if (i % 2 == 0)
            widget->AddComponent<Button>();
        auto* labelObject = GameObject::Create("Label", widget);
        labelObject->AddComponent<RectTransform>()->StretchToParent(4, 4, 4, 4);
        auto* label = labelObject->AddComponent<Text>();
        label->SetText(i % 3 == 0 ? "옷 " + std::to_string(i) : "Item " + std::to_string(i));
        label->SetFontSize(28);
        label->SetColor(Color::Black());
        label->SetAlignment(TextAnchor::MiddleCenter);
        labels.push_back(label);
    }
    // The pointer rests over the canvas, as a mouse would: hit tests run.
    Input::InjectPointerMove({300, 500});
    RenderSystem::Invalidate();
    FrameLoop::StepFrames(3);
    Finish();
    if (raw)
        bench_support::CollectCanvas(*raw, *canvas);
    return labels;
}

// Pairs each frame of ours (`ours` then the frame) with the raw frame.
template <class Change>
void PairedCanvas(benchmark::State& state, Change change) {
    bench_support::RawScreen raw;
    std::vector<Text*> labels = MakeCanvas(&raw);
    // warm-up: both sides drawn before the clock starts
    for (int i = 0; i < 3; ++i)
        bench_support::DrawRaw(raw, {});
    bench_support::PairedFrames(state, raw, [&](int n) { change(labels, n); });
    state.counters["raw_quads"] = double(raw.quads.size());
    state.SetLabel(RenderDevice::rendererName());
    // The scene goes before the program's statics do.
    FrameLoop::ResetWorld();
}

void UiCanvasStill(benchmark::State& state) {
    PairedCanvas(state, [](std::vector<Text*>&, int) {});
}

void UiCanvasOneLabelChanging(benchmark::State& state) {
    PairedCanvas(state, [](std::vector<Text*>& labels, int n) {
        labels[7]->SetText("Item " + std::to_string(n % 1000));
    });
}

void UiCanvasRedrawnEveryFrame(benchmark::State& state) {
    PairedCanvas(state, [](std::vector<Text*>&, int) { RenderSystem::Invalidate(); });
}

} // namespace

BENCHMARK(UiCanvasStill)->UseManualTime()->Iterations(kPairedFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(UiCanvasOneLabelChanging)
    ->UseManualTime()
    ->Iterations(kPairedFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(UiCanvasRedrawnEveryFrame)
    ->UseManualTime()
    ->Iterations(kPairedFrames)
    ->Unit(benchmark::kMillisecond);
