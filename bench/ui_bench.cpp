// A UI canvas of 200 widgets (a panel with a text label each, half of them
// buttons) at 621×1104: the whole frame (input, events, layout, drawing)
// when nothing changes, which should cost at most 1 ms, and for comparison
// when one label changes every frame and when everything is drawn anyway.
// Pick the renderer with WENDLE_RENDERER=gl|software.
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

// Makes the renderer finish its queued work inside the frame that made it.
void Finish() {
    uint8_t px[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(RenderDevice::renderer(), &one, SDL_PIXELFORMAT_RGBA32, px, 4);
}

std::vector<Text*> MakeCanvas() {
    RenderDevice::EnsureHeadless(621, 1104);
    Input::SetScreenSize(621, 1104);
    RenderSystem::Install();
    EventSystem::Install();
    FrameLoop::ResetWorld();
    Input::Reset();
    EventSystem::Reset();
    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>()->UpdateRootRect();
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
    return labels;
}

void UiCanvasStill(benchmark::State& state) {
    MakeCanvas();
    for (auto _ : state) {
        FrameLoop::Step(1.0 / 60);
        Finish();
    }
    state.SetLabel(RenderDevice::rendererName());
    // The scene goes before the program's statics do.
    FrameLoop::ResetWorld();
}

void UiCanvasOneLabelChanging(benchmark::State& state) {
    std::vector<Text*> labels = MakeCanvas();
    int n = 0;
    for (auto _ : state) {
        labels[7]->SetText("Item " + std::to_string(++n % 1000));
        FrameLoop::Step(1.0 / 60);
        Finish();
    }
    state.SetLabel(RenderDevice::rendererName());
    // The scene goes before the program's statics do.
    FrameLoop::ResetWorld();
}

void UiCanvasRedrawnEveryFrame(benchmark::State& state) {
    MakeCanvas();
    for (auto _ : state) {
        RenderSystem::Invalidate();
        FrameLoop::Step(1.0 / 60);
        Finish();
    }
    state.SetLabel(RenderDevice::rendererName());
    // The scene goes before the program's statics do.
    FrameLoop::ResetWorld();
}

} // namespace

BENCHMARK(UiCanvasStill)->Unit(benchmark::kMillisecond);
BENCHMARK(UiCanvasOneLabelChanging)->Unit(benchmark::kMillisecond);
BENCHMARK(UiCanvasRedrawnEveryFrame)->Unit(benchmark::kMillisecond);
