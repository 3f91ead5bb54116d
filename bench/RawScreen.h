#pragma once

// The raw baseline of a screen benchmark: what a canvas shows, collected
// once as plain quads (each image's texture stretched over its rectangle, a
// plain colour filled, each label rasterised once beforehand) and drawn
// every frame with bare SDL calls, back to front.
#include "bench/BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace bench_support {

struct RawQuad {
    SDL_Texture* texture = nullptr; // none: a plain colour fill
    SDL_Rect src{};
    SDL_FRect dst{};
    engine::Color tint = engine::Color::White();
    bool clipped = false; // inside the clipped window (a scrolling grid)
    bool moves = false;   // moves with the window's content or the dragged part
};

struct RawScreen {
    std::vector<RawQuad> quads;
    std::vector<std::shared_ptr<engine::TextureSource>> held;
    std::vector<SDL_Texture*> labels;
    SDL_Rect gridClip{};
    engine::Color backdrop = engine::Color::Black();
    RawScreen() = default;
    RawScreen(const RawScreen&) = delete;
    RawScreen& operator=(const RawScreen&) = delete;
    ~RawScreen() {
        for (SDL_Texture* t : labels)
            SDL_DestroyTexture(t);
    }
};

inline bool Under(engine::GameObject& go, const engine::GameObject& ancestor) {
    for (engine::Transform* t = &go.transform(); t; t = t->parent())
        if (t == &ancestor.transform())
            return true;
    return false;
}

// The shown root canvases of every loaded scene in the order they are drawn:
// those drawn by a camera first (with the camera's world), then the overlays,
// each group by sort order.
inline std::vector<engine::Canvas*> ScreenCanvases() {
    using namespace engine;
    std::vector<Canvas*> canvases;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (auto* c = root->GetComponent<Canvas>(); c && root->activeSelf() && c->enabled())
                canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        bool ac = a->renderMode() == CanvasRenderMode::ScreenSpaceCamera;
        bool bc = b->renderMode() == CanvasRenderMode::ScreenSpaceCamera;
        return ac != bc ? ac : a->sortOrder() < b->sortOrder();
    });
    return canvases;
}

// Every shown graphic of a canvas in hierarchy order; those under
// `clippedView` are clipped to raw.gridClip and move with it, those under
// `movingPart` move (unclipped).
inline void CollectCanvas(RawScreen& raw, engine::Canvas& canvas,
                          engine::GameObject* clippedView = nullptr,
                          const engine::GameObject* movingPart = nullptr) {
    using namespace engine;
    for (Graphic* g : canvas.gameObject().GetComponentsInChildren<Graphic>()) {
        if (!g->enabled() || !g->gameObject().activeInHierarchy() || g->drawColor().a <= 0)
            continue;
        RawQuad q;
        Rect r = g->rectTransform().ScreenRect();
        q.dst = {r.x, r.y, r.width, r.height};
        q.tint = g->drawColor();
        if (clippedView && Under(g->gameObject(), *clippedView)) {
            q.clipped = true;
            q.moves = true;
        }
        if (movingPart && Under(g->gameObject(), *movingPart))
            q.moves = true;
        if (auto* image = dynamic_cast<Image*>(g)) {
            if (image->sprite()) {
                Rect tex = image->sprite()->textureRect();
                q.texture = image->sprite()->texture()->Handle();
                q.src = {int(tex.x), int(tex.y), int(tex.width), int(tex.height)};
                raw.held.push_back(image->sprite()->textureShared());
            }
            raw.quads.push_back(q);
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            if (text->text().empty())
                continue;
            int px = std::max(1, int(text->appliedFontSize() * canvas.scaleFactor()));
            TTF_Font* font =
                Font::Get(text->font().empty() ? Font::kDefaultFamily : text->font(), px);
            if (!font)
                continue;
            SDL_Surface* surface =
                TTF_RenderUTF8_Blended(font, text->text().c_str(), SDL_Color{255, 255, 255, 255});
            if (!surface)
                continue;
            q.texture = SDL_CreateTextureFromSurface(RenderDevice::renderer(), surface);
            q.src = {0, 0, surface->w, surface->h};
            q.dst.w = std::min<float>(q.dst.w, float(surface->w));
            q.dst.h = std::min<float>(q.dst.h, float(surface->h));
            SDL_FreeSurface(surface);
            if (q.texture) {
                raw.labels.push_back(q.texture);
                raw.quads.push_back(q);
            }
        }
    }
}

// The whole screen: cleared to the backdrop, every quad drawn, the work
// finished (a one-pixel read-back). `offset` moves the quads that move.
inline void DrawRaw(const RawScreen& raw, engine::Vector2 offset) {
    SDL_Renderer* r = engine::RenderDevice::renderer();
    SDL_SetRenderTarget(r, engine::RenderDevice::screenTarget());
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, Uint8(raw.backdrop.r * 255), Uint8(raw.backdrop.g * 255),
                           Uint8(raw.backdrop.b * 255), 255);
    SDL_RenderClear(r);
    bool clipping = false;
    for (const RawQuad& q : raw.quads) {
        if (q.clipped != clipping) {
            clipping = q.clipped;
            SDL_RenderSetClipRect(r, clipping ? &raw.gridClip : nullptr);
        }
        auto byte = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255); };
        SDL_FRect dst = q.dst;
        if (q.moves) {
            dst.x += offset.x;
            dst.y += offset.y;
        }
        if (q.texture == nullptr) {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, byte(q.tint.r), byte(q.tint.g), byte(q.tint.b),
                                   byte(q.tint.a));
            SDL_RenderFillRectF(r, &dst);
            continue;
        }
        SDL_SetTextureColorMod(q.texture, byte(q.tint.r), byte(q.tint.g), byte(q.tint.b));
        SDL_SetTextureAlphaMod(q.texture, byte(q.tint.a));
        SDL_SetTextureBlendMode(q.texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(r, q.texture, &q.src, &dst);
    }
    SDL_RenderSetClipRect(r, nullptr);
    Finish();
}

// Each of our frames (`change(n)` for the n-th, then one step of the frame
// loop, read back) paired with the raw frame of the whole screen drawn just
// before it; counters as Paired's, and frames_drawn: how many of ours drew.
template <class Change>
void PairedFrames(benchmark::State& state, const RawScreen& raw, Change change) {
    Paired paired;
    const uint64_t drawn = engine::RenderSystem::drawnFrames();
    int n = 0;
    for (auto _ : state)
        paired.Frame(
            state, [&] { DrawRaw(raw, {}); },
            [&] {
                change(++n);
                engine::FrameLoop::Step(1.0 / 60);
                Finish();
            });
    paired.Report(state);
    state.counters["frames_drawn"] = double(engine::RenderSystem::drawnFrames() - drawn);
}

} // namespace bench_support
