// Our renderer against naive raw SDL calls (every layer every frame) on the
// same SDL renderer, in the same run: 30 tinted 512×1024 layers, changing
// and still. Pick the renderer with WENDLE_RENDERER=gl|software.
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <vector>

using namespace engine;

namespace {

struct Layers {
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<SpriteRenderer*> renderers;
};

Layers MakeScene(int w, int h) {
    RenderDevice::EnsureHeadless(w, h);
    RenderSystem::Install();
    FrameLoop::ResetWorld();
    Layers out;
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->SetOrthographicSize(h / 200.0f);
    for (int i = 0; i < 30; ++i) {
        PixelBuffer p(512, 1024);
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 512; ++x)
                p.Set(
                    x, y,
                    {uint8_t(x / 2), uint8_t(y / 4), uint8_t(i * 8), uint8_t((x + y) % 200 + 55)});
        auto tex = Texture::FromPixels(p);
        out.textures.push_back(tex);
        auto* r = GameObject::Create("Layer")->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::Create(tex, {0, 0, 512, 1024}, {0.5f, 0.5f}, 100.0f * 1024 / h));
        r->SetColor({1, 0.9f, 0.8f, 0.95f});
        r->SetSortingOrder(i);
        out.renderers.push_back(r);
    }
    RenderSystem::Invalidate();
    FrameLoop::Step(1.0 / 60);
    return out;
}

void Finish() {
    SDL_Renderer* r = RenderDevice::renderer();
    // Make the GPU finish the frame so its cost is counted.
    uint8_t px[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
}

void Raw(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1));
    Layers scene = MakeScene(w, h);
    SDL_Renderer* r = RenderDevice::renderer();
    for (auto _ : state) {
        SDL_SetRenderTarget(r, RenderDevice::screenTarget());
        SDL_RenderClear(r);
        for (auto& t : scene.textures) {
            SDL_Texture* handle = t->Handle();
            SDL_SetTextureColorMod(handle, 255, 230, 204);
            SDL_SetTextureAlphaMod(handle, 242);
            SDL_FRect d{0, 0, float(w), float(h)};
            SDL_RenderCopyF(r, handle, nullptr, &d);
        }
        Finish();
    }
    state.SetLabel(RenderDevice::rendererName());
}

void OursChanging(benchmark::State& state) {
    Layers scene = MakeScene(int(state.range(0)), int(state.range(1)));
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        scene.renderers[5]->SetColor({1, 0.9f, t - int(t), 0.95f});
        FrameLoop::Step(1.0 / 60);
        Finish();
    }
    state.SetLabel(RenderDevice::rendererName());
}

void OursStill(benchmark::State& state) {
    Layers scene = MakeScene(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        FrameLoop::Step(1.0 / 60);
        Finish();
    }
    state.SetLabel(RenderDevice::rendererName());
}

} // namespace

BENCHMARK(Raw)->Args({621, 1104})->Args({1242, 2208})->Unit(benchmark::kMillisecond);
BENCHMARK(OursChanging)->Args({621, 1104})->Args({1242, 2208})->Unit(benchmark::kMillisecond);
BENCHMARK(OursStill)->Args({621, 1104})->Args({1242, 2208})->Unit(benchmark::kMillisecond);
