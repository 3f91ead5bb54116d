// Our renderer against naive raw SDL calls (everything drawn every frame) on
// the same SDL renderer, in the same run: 30 tinted 512×1024 layers, changing
// and still, and 200 or 1000 moving 128×128 sprites. Pick the renderer with
// WENDLE_RENDERER=gl|software.
//
// Honest pairs: each benchmark draws the raw frame and then ours in the same
// loop, one after the other, over the same area of the same picture, and
// reports both (ours_ms, raw_ms, ratio = ours / raw); its time is ours. Both
// sides are drawn a few times before the clock starts, so the renderer's
// shaders are compiled and the textures uploaded before any frame is timed.
//
// Every timed frame ends with a one-pixel read-back so that the renderer's
// queued work (SDL batches draws; GL runs behind) is paid inside the frame
// that made it.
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
#include <chrono>
#include <cmath>
#include <vector>

using namespace engine;

namespace {

void Finish() {
    SDL_Renderer* r = RenderDevice::renderer();
    // Make the GPU finish the frame so its cost is counted.
    uint8_t px[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
}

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
    Finish();
    return out;
}

// Times one frame drawn by `draw`, read-back included.
template <class F>
double Ms(F&& draw) {
    auto start = std::chrono::steady_clock::now();
    draw();
    Finish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Runs the pair: warm-up frames of both, then raw and ours in turn.
template <class RawFrame, class OurFrame>
void Pair(benchmark::State& state, RawFrame&& raw, OurFrame&& ours) {
    for (int i = 0; i < 3; ++i) {
        Ms(raw);
        Ms(ours);
    }
    double rawTotal = 0, oursTotal = 0;
    for (auto _ : state) {
        rawTotal += Ms(raw);
        double o = Ms(ours);
        oursTotal += o;
        state.SetIterationTime(o / 1000);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursTotal / n;
    state.counters["raw_ms"] = rawTotal / n;
    state.counters["ratio"] = rawTotal > 0 ? oursTotal / rawTotal : 0;
    state.SetLabel(RenderDevice::rendererName());
    // The scene goes before the program's statics do.
    FrameLoop::ResetWorld();
}

// The raw layers: each copied whole into the area our sprite covers (the
// picture's height, centred, at the layer's aspect).
void RawLayers(const Layers& scene, int w, int h) {
    SDL_Renderer* r = RenderDevice::renderer();
    SDL_SetRenderTarget(r, RenderDevice::screenTarget());
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    float lw = h * 512.0f / 1024;
    SDL_FRect d{(w - lw) / 2, 0, lw, float(h)};
    for (auto& t : scene.textures) {
        SDL_Texture* handle = t->Handle();
        SDL_SetTextureColorMod(handle, 255, 230, 204);
        SDL_SetTextureAlphaMod(handle, 242);
        SDL_RenderCopyF(r, handle, nullptr, &d);
    }
}

void LayersChanging(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1));
    Layers scene = MakeScene(w, h);
    float t = 0;
    Pair(
        state, [&] { RawLayers(scene, w, h); },
        [&] {
            t += 0.01f;
            scene.renderers[5]->SetColor({1, 0.9f, t - int(t), 0.95f});
            FrameLoop::Step(1.0 / 60);
        });
}

void LayersStill(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1));
    Layers scene = MakeScene(w, h);
    // Nothing changed since our last frame: ours draws nothing (the raw
    // frame before it redraws everything, as a naive loop does each frame).
    Pair(
        state, [&] { RawLayers(scene, w, h); }, [&] { FrameLoop::Step(1.0 / 60); });
}

// --- moving sprites ----------------------------------------------------------

constexpr int kSpriteSize = 128;

struct Sprites {
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<SpriteRenderer*> renderers;
    int width = 0, height = 0;
};

// Where sprite i is at time t: each drifts at its own speed and wraps
// around the picture (pixels, top-left origin, the sprite's centre).
Vector2 SpriteAt(int i, float t, int w, int h) {
    float x = std::fmod(i * 37.0f + t * 60 * (1 + i % 5), float(w + kSpriteSize)) - kSpriteSize / 2;
    float y = std::fmod(i * 53.0f + t * 45 * (1 + i % 3), float(h + kSpriteSize)) - kSpriteSize / 2;
    return {x, y};
}

Sprites MakeSprites(int count) {
    int w = 621, h = 1104;
    RenderDevice::EnsureHeadless(w, h);
    RenderSystem::Install();
    FrameLoop::ResetWorld();
    Sprites out;
    out.width = w;
    out.height = h;
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->SetOrthographicSize(h / 200.0f); // 100 pixels per unit
    // Four round, soft-edged pictures, shared as a game's sprites would be.
    for (int k = 0; k < 4; ++k) {
        PixelBuffer p(kSpriteSize, kSpriteSize);
        for (int y = 0; y < kSpriteSize; ++y)
            for (int x = 0; x < kSpriteSize; ++x) {
                float dx = x - 63.5f, dy = y - 63.5f;
                float a = std::clamp(64 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                p.Set(x, y,
                      {uint8_t(60 * k + x), uint8_t(255 - y), uint8_t(120 + 30 * k),
                       uint8_t(a * 255)});
            }
        out.textures.push_back(Texture::FromPixels(p));
    }
    for (int i = 0; i < count; ++i) {
        auto* r = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::Create(out.textures[i % 4], {0, 0, kSpriteSize, kSpriteSize},
                                    {0.5f, 0.5f}, 100.0f));
        r->SetSortingOrder(i);
        out.renderers.push_back(r);
    }
    RenderSystem::Invalidate();
    FrameLoop::Step(1.0 / 60);
    Finish();
    return out;
}

void MovingSprites(benchmark::State& state) {
    Sprites scene = MakeSprites(int(state.range(0)));
    SDL_Renderer* r = RenderDevice::renderer();
    float rawT = 0, oursT = 0;
    Pair(
        state,
        [&] {
            rawT += 1.0f / 60;
            SDL_SetRenderTarget(r, RenderDevice::screenTarget());
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            for (size_t i = 0; i < scene.renderers.size(); ++i) {
                SDL_Texture* handle = scene.textures[i % 4]->Handle();
                Vector2 c = SpriteAt(int(i), rawT, scene.width, scene.height);
                SDL_FRect d{c.x - kSpriteSize / 2, c.y - kSpriteSize / 2, kSpriteSize, kSpriteSize};
                SDL_RenderCopyF(r, handle, nullptr, &d);
            }
        },
        [&] {
            oursT += 1.0f / 60;
            for (size_t i = 0; i < scene.renderers.size(); ++i) {
                Vector2 c = SpriteAt(int(i), oursT, scene.width, scene.height);
                scene.renderers[i]->transform().SetLocalPosition(
                    {(c.x - scene.width / 2.0f) / 100, (scene.height / 2.0f - c.y) / 100, 0});
            }
            FrameLoop::Step(1.0 / 60);
        });
}

} // namespace

BENCHMARK(MovingSprites)->Arg(200)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LayersChanging)
    ->Args({621, 1104})
    ->Args({1242, 2208})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LayersStill)
    ->Args({621, 1104})
    ->Args({1242, 2208})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
