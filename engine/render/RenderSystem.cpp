/*
 * Draws a frame when something has changed: each enabled camera in depth order, then the screen
 * overlays. For each camera, the scenes' object trees are walked into a list of groups, the list
 * is sorted, images are asked to decode ahead, and the items are drawn through a Painter. Groups
 * with a render cache are drawn from one stored picture once they stop changing. With partial
 * redraw on, drawing into the main picture is first recorded as commands, then compared with the
 * previous frame's list. Shared state lives in one SystemState, whose recording pointer is set
 * only while DrawFrame is gathering commands.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawnCopies.h"
#include "engine/render/FrameCommands.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderCache.h"
#include "engine/render/RenderChanges.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SubtreeDrawer.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr auto Mix = &RenderChanges::Mix;

// State kept between frames. The frame is skipped only while the three last... values match the
// live counters and forced is off; forced starts true, so the first frame is drawn.
struct SystemState {
    bool installed = false;
    bool forced = true;
    uint64_t drawn = 0;
    uint64_t lastTransforms = ~0ull, lastChanges = ~0ull, lastGeneration = ~0ull;
    int drawCalls = 0;
    // The picture's frames as draw commands: the one being made (recording,
    // while a frame is drawn) and the last one drawn.
    bool partial = true;
    // Two lists used in turn: lists[current] is being recorded while lists[1 - current] holds the
    // frame before it, which is meaningful only when havePrevious is true.
    FrameCommands lists[2];
    int current = 0;
    bool havePrevious = false;
    FrameCommands* recording = nullptr;
    long long redrawn = 0;
};
SystemState& S() {
    static SystemState state;
    return state;
}

// One thing in a sorted list: a renderer, a subtree drawer or a group.
struct Item {
    // Exactly one of renderer, drawer and group (an index of 0 or more) is set; Draw picks its
    // branch by that. Groups are referred to by index because the vector holding them grows during
    // the walk, which can move its elements.
    int layer = 0;
    int order = 0;
    Renderer* renderer = nullptr;
    SubtreeDrawer* drawer = nullptr;
    int group = -1;
};

// A list sorted on its own and placed in its parent's list as a single item, so nothing outside
// can sort between its members. Group 0 is the camera's top list and has no sorting, cache or
// root.
struct Group {
    SortingGroup* sorting = nullptr;
    RenderCache* cache = nullptr;
    GameObject* root = nullptr;
    std::vector<Item> items;
};

// The sorted draw list of one camera, built by a depth-first walk.
class DrawList {
public:
    explicit DrawList(const Camera* viewer) : camera(viewer) { groups.emplace_back(); }

    // Adds a parent's items before its children's, which settles ties in the later stable sort. An
    // inactive or dying object cuts off its whole subtree, but a layer the camera does not see
    // hides only that object: its children are still visited and tested on their own layers.
    void Walk(GameObject* go, int group) {
        if (!go->activeSelf() || go->IsDestroying())
            return;
        bool seen = camera == nullptr || camera->Sees(go->layer);
        for (auto& c : go->Components()) {
            if (auto* d = c->AsSubtreeDrawer()) {
                // A drawer with a camera of its own goes to that camera whatever the layer; one
                // without goes to each camera that sees its layer. Screen overlays are left to
                // DrawFrame.
                if (d->drawsNow() && !d->isScreenOverlay() && camera != nullptr &&
                    (d->drawingCamera() == camera || (d->drawingCamera() == nullptr && seen)))
                    groups[group].items.push_back(
                        {d->drawerSortingLayerValue(), d->drawerSortingOrder(), nullptr, d, -1});
                // The drawer is responsible for everything beneath it, so the walk ends here even
                // when it was not added; going on would list its children a second time.
                return;
            }
        }
        // From here on, this object's own renderers and all its descendants go into the new group,
        // while the parent's list gets one item carrying the sorting group's layer and order.
        if (auto* sg = go->GetComponent<SortingGroup>(); sg && sg->enabled()) {
            int child = static_cast<int>(groups.size());
            groups.push_back({sg, sg->AsRenderCache(), go, {}});
            groups[group].items.push_back(
                {sg->sortingLayerValue(), sg->sortingOrder(), nullptr, nullptr, child});
            group = child;
        }
        if (seen)
            for (auto& c : go->Components())
                if (auto* r = c->AsRenderer(); r && r->enabled())
                    groups[group].items.push_back(
                        {r->sortingLayerValue(), r->sortingOrder(), r, nullptr, -1});
        for (int i = 0; i < go->childCount(); ++i)
            Walk(go->GetChild(i), group);
    }

    // Layer decides first, then order. Items as (layer, order) walked as (1, -3), (0, 5), (0, 2)
    // end up as (0, 2), (0, 5), (1, -3). The sort must be stable so that equal items keep their
    // walk order.
    void Sort() {
        for (auto& g : groups)
            std::stable_sort(g.items.begin(), g.items.end(), [](const Item& a, const Item& b) {
                return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
            });
    }

    void Draw(int group, Painter& painter) {
        for (const Item& item : groups[group].items) {
            if (item.renderer)
                item.renderer->Draw(painter);
            else if (item.drawer)
                item.drawer->DrawSubtree(painter);
            else if (groups[item.group].cache)
                DrawCached(item.group, painter);
            else
                Draw(item.group, painter);
        }
    }

    // Asks every picture Draw would draw to decode ahead, so the new ones
    // decode side by side before the first of them is drawn. A cached
    // group that will be drawn from its picture draws none of its layers.
    void Ahead(int group, Painter& painter) {
        for (const Item& item : groups[group].items) {
            if (item.renderer) {
                item.renderer->DrawAhead(painter);
            } else if (item.group >= 0) {
                // The same test DrawCached will make: an unchanged signature with a usable picture
                // means no layer is drawn. In any other case the layers are needed, either
                // directly or to rebuild the picture, so they are decoded.
                const Group& g = groups[item.group];
                if (g.cache) {
                    const RenderCache::State& cache = g.cache->cache;
                    float scale = 0;
                    if (CacheSignature(g, painter, scale) == cache.signature && cache.valid &&
                        cache.picture && !cache.picture->lost())
                        continue;
                }
                Ahead(item.group, painter);
            }
        }
    }

private:
    // What the subtree looks like, ignoring its root's own transform.
    static uint64_t Signature(GameObject* go, bool isRoot, uint64_t h) {
        // The root's transform is left out so that moving or turning the whole group keeps its
        // cached picture; a change of scale is caught separately in CacheSignature. Inactive
        // children are mixed in as well, so switching one on or off changes the result.
        h = Mix(h, go->activeSelf() ? 1 : 2);
        if (!isRoot)
            h = Mix(h, go->transform().version());
        for (auto& c : go->Components())
            if (auto* r = c->AsRenderer())
                h = Mix(h, r->version());
        for (int i = 0; i < go->childCount(); ++i)
            h = Signature(go->GetChild(i), false, h);
        return h;
    }

    // Grows out to hold every renderer of the group and its nested groups, measured in the root's
    // own space. All four corners are mapped because a turned rectangle's extremes can be at any
    // of them.
    void Bounds(int group, const Matrix2D& rootInverse, Rect& out, bool& any) {
        for (const Item& item : groups[group].items) {
            if (item.group >= 0) {
                Bounds(item.group, rootInverse, out, any);
                continue;
            }
            if (!item.renderer)
                continue;
            Rect l = item.renderer->LocalBounds();
            Matrix2D m = rootInverse * item.renderer->transform().localToWorldMatrix();
            Vector2 p[4] = {m.MultiplyPoint({l.x, l.y}), m.MultiplyPoint({l.xMax(), l.y}),
                            m.MultiplyPoint({l.x, l.yMax()}),
                            m.MultiplyPoint({l.xMax(), l.yMax()})};
            for (auto& q : p) {
                // The first corner starts the box, otherwise the origin would be drawn into it.
                // Corners (2, 3) then (5, 1) give {2, 3, 0, 0} and then {2, 1, 3, 2}.
                if (!any) {
                    out = {q.x, q.y, 0, 0};
                    any = true;
                    continue;
                }
                float x0 = std::min(out.x, q.x), y0 = std::min(out.y, q.y);
                float x1 = std::max(out.xMax(), q.x), y1 = std::max(out.yMax(), q.y);
                out = {x0, y0, x1 - x0, y1 - y0};
            }
        }
    }

    // What a cached group looks like through this painter, and its scale.
    uint64_t CacheSignature(const Group& g, const Painter& painter, float& scale) const {
        Matrix2D rootToTarget = painter.worldToTarget() * g.root->transform().localToWorldMatrix();
        // The square root of the area factor gives target pixels per local unit. The absolute
        // value is needed because a flipped y axis makes the determinant negative: -4 gives a
        // scale of 2.
        scale = std::sqrt(std::fabs(rootToTarget.Determinant()));
        // The scale counts in thousandths, cut down: 1.2341 and 1.2344 both give 1234 and share a
        // picture, while 1.236 forces a new one.
        return Mix(Signature(g.root, true, 0), static_cast<uint64_t>(scale * 1000));
    }

    // A changed signature draws the layers directly, the next draw with the same signature builds
    // the picture, and later ones reuse it. A group that changes each frame therefore never pays
    // for a picture it would use once.
    void DrawCached(int group, Painter& painter) {
        Group& g = groups[group];
        RenderCache::State& cache = g.cache->cache;
        Matrix2D rootToWorld = g.root->transform().localToWorldMatrix();
        float scale = 0;
        uint64_t sig = CacheSignature(g, painter, scale);
        if (sig != cache.signature) {
            // Still changing: draw the layers directly until they settle.
            cache.signature = sig;
            cache.valid = false;
            cache.stillFrames = 0;
            cache.lastFromCache = false;
            Draw(group, painter);
            return;
        }
        if (!cache.valid || !cache.picture || cache.picture->lost()) {
            Rect b;
            bool any = false;
            Bounds(group, rootToWorld.Inverse(), b, any);
            // With no renderers, or a root scaled to nothing, there is nothing to show and no
            // valid picture size.
            if (!any || scale <= 0)
                return;
            int tw = std::clamp(static_cast<int>(std::ceil(b.width * scale)), 1, 4096);
            int th = std::clamp(static_cast<int>(std::ceil(b.height * scale)), 1, 4096);
            // Whole pixels of the target (unless cut to the largest
            // picture): the picture is drawn back at its own size, and its
            // layers at the size they are drawn at directly.
            if (tw < 4096 && th < 4096) {
                // Widens the box to match the rounded-up pixel size. At scale 2 a width of 10.3
                // needs 20.6 pixels, so 21 are made and the width becomes 10.5. The top edge stays
                // fixed, so y must be moved before height changes, as yMax() depends on both.
                b.width = tw / scale;
                b.y = b.yMax() - th / scale;
                b.height = th / scale;
            }
            if (!cache.picture || cache.picture->width() != tw || cache.picture->height() != th)
                cache.picture = RenderTexture::Create(tw, th);
            SDL_Texture* handle = cache.picture->Handle();
            // Without a texture the layers are drawn directly, and valid stays false, so the next
            // draw tries again.
            if (handle == nullptr) {
                Draw(group, painter);
                return;
            }
            float sx = tw / b.width, sy = th / b.height;
            // Maps the box's left edge to pixel 0 and its top edge to row 0, flipping y because
            // picture rows run downwards. For a box {-1, -2, 4, 4} in 8 by 8 pixels, the point
            // (-1, 2) lands on (0, 0) and (3, -2) on (8, 8).
            Matrix2D localToPicture{sx, 0, 0, -sy, -b.x * sx, b.yMax() * sy};
            // The inverse takes the root's placement out of the layers' world positions, so the
            // picture does not depend on where the group stands. The inner call is Draw on this
            // same group, not DrawCached, which would come back here without end.
            painter.DrawInto(handle, tw, th, localToPicture * rootToWorld.Inverse(),
                             [&](Painter& inner) { Draw(group, inner); });
            cache.bx = b.x;
            cache.by = b.y;
            cache.bw = b.width;
            cache.bh = b.height;
            cache.valid = true;
            ++cache.rebuildCount;
        }
        cache.lastFromCache = true;
        // The root's present matrix is applied here, so a group that only moves or turns is placed
        // correctly without a rebuild.
        painter.DrawTexture(*cache.picture,
                            {0, 0, static_cast<float>(cache.picture->width()),
                             static_cast<float>(cache.picture->height())},
                            {cache.bx, cache.by, cache.bw, cache.bh}, rootToWorld, Color::White());
    }

    const Camera* camera;
    std::vector<Group> groups;
};

// Stops at the first drawer on each branch, overlay or not, as Walk does, so drawers nested below
// another are left to it.
void CollectOverlays(GameObject* go, std::vector<SubtreeDrawer*>& out) {
    if (!go->activeSelf() || go->IsDestroying())
        return;
    for (auto& c : go->Components())
        if (auto* d = c->AsSubtreeDrawer()) {
            if (d->drawsNow() && d->isScreenOverlay())
                out.push_back(d);
            return;
        }
    for (int i = 0; i < go->childCount(); ++i)
        CollectOverlays(go->GetChild(i), out);
}

std::vector<GameObject*> Roots() {
    std::vector<GameObject*> roots;
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects())
            roots.push_back(root);
    return roots;
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

} // namespace

// The flag keeps a second call from adding DrawFrame to the phase twice.
void RenderSystem::Install() {
    if (S().installed)
        return;
    S().installed = true;
    FrameLoop::AddSystem(FramePhase::Draw, [] { DrawFrame(); });
}

void RenderSystem::RenderCamera(Camera& camera) {
    if (!RenderDevice::IsOpen())
        return;
    SDL_Renderer* r = RenderDevice::renderer();
    SDL_Texture* target =
        camera.targetTexture() ? camera.targetTexture()->Handle() : RenderDevice::screenTarget();
    if (target == nullptr)
        return;
    SDL_SetRenderTarget(r, target);
    Rect px = camera.pixelRect();
    Painter painter(r, camera.targetWidth(), camera.targetHeight(), camera.WorldToTargetMatrix());
    // Only drawing into the main picture is recorded. Drawing into a camera's texture happens
    // during the frame, so the texture is filled before the recorded commands that may use it are
    // carried out.
    if (!camera.targetTexture())
        painter.Record(S().recording);
    // A camera drawing into a texture makes a picture once (a capture).
    painter.drawnCopies = camera.targetTexture() == nullptr;
    painter.PushClip(px);
    if (camera.clearFlags() == CameraClear::SolidColor) {
        Color bg = camera.backgroundColor();
        // True when the camera's area covers its entire target, which lets Fill clear instead of
        // drawing a rectangle.
        bool whole = px.x <= 0 && px.y <= 0 && px.xMax() >= camera.targetWidth() &&
                     px.yMax() >= camera.targetHeight();
        // The picture is kept premultiplied, so a see-through background is
        // too. Clearing is far cheaper than filling on every renderer.
        painter.Fill(px, {Byte(bg.r * bg.a), Byte(bg.g * bg.a), Byte(bg.b * bg.a), Byte(bg.a)},
                     whole);
    }
    DrawList list(&camera);
    for (GameObject* root : Roots())
        list.Walk(root, 0);
    list.Sort();
    // Must come before Draw, so that decoding of all the pictures is under way when the first one
    // is needed.
    list.Ahead(0, painter);
    list.Draw(0, painter);
    S().drawCalls += painter.drawCalls;
    // Gives the texture a new serial, so a recorded frame that uses it is seen as different
    // although the texture's address is the same.
    if (camera.targetTexture())
        RenderDevice::TextureChanged(target);
}

// Not sorted, because the order matters only for drawing.
void RenderSystem::DecodeAhead(Camera& camera) {
    if (!RenderDevice::IsOpen())
        return;
    Painter painter(RenderDevice::renderer(), camera.targetWidth(), camera.targetHeight(),
                    camera.WorldToTargetMatrix());
    DrawList list(&camera);
    for (GameObject* root : Roots())
        list.Walk(root, 0);
    list.Ahead(0, painter);
}

void RenderSystem::DrawFrame() {
    // The stored counters are left alone on this path, so changes made meanwhile are still seen by
    // the next call.
    if (!RenderDevice::IsOpen() || SceneManager::SceneMadeThisFrame())
        return;
    SystemState& s = S();
    if (!s.forced && s.lastTransforms == Transform::GlobalVersion() &&
        s.lastChanges == RenderChanges::Current() && s.lastGeneration == RenderDevice::generation())
        return;
    if (s.forced || s.lastGeneration != RenderDevice::generation())
        s.havePrevious = false; // the whole picture again
    // Cleared before anything is drawn, so an Invalidate() made during drawing counts for the next
    // frame.
    s.forced = false;
    s.drawCalls = 0;
    Texture::BeginDrawnFrame();
    SDL_Renderer* r = RenderDevice::renderer();
    const bool partial = s.partial;
    if (partial) {
        s.lists[s.current].Begin(RenderDevice::screenTarget(), RenderDevice::width(),
                                 RenderDevice::height(), RenderDevice::isGL());
        s.recording = &s.lists[s.current];
        // Recorded commands refer to textures until DrawOver has run, so textures dropped in
        // between must stay alive until the hold ends.
        RenderDevice::HoldDestroys(true);
    }

    std::vector<Camera*> cameras;
    for (GameObject* root : Roots())
        for (Camera* c : root->GetComponentsInChildren<Camera>())
            if (c->enabled())
                cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    // Looks for a camera that clears the entire picture. Without one, areas that no camera covers
    // would keep the last frame's pixels, so the picture is first filled with opaque black.
    bool pictureDrawn = std::any_of(cameras.begin(), cameras.end(), [](Camera* c) {
        return !c->targetTexture() && c->clearFlags() == CameraClear::SolidColor &&
               c->rect() == Rect{0, 0, 1, 1};
    });
    if (!pictureDrawn) {
        SDL_SetRenderTarget(r, RenderDevice::screenTarget());
        Painter painter(r, RenderDevice::width(), RenderDevice::height(), {});
        painter.Record(s.recording);
        painter.Fill({0, 0, float(RenderDevice::width()), float(RenderDevice::height())},
                     {0, 0, 0, 255}, true);
    }
    for (Camera* c : cameras)
        RenderCamera(*c);

    std::vector<SubtreeDrawer*> overlays;
    for (GameObject* root : Roots())
        CollectOverlays(root, overlays);
    std::stable_sort(overlays.begin(), overlays.end(), [](SubtreeDrawer* a, SubtreeDrawer* b) {
        return a->overlayOrder() < b->overlayOrder();
    });
    if (!overlays.empty()) {
        SDL_SetRenderTarget(r, RenderDevice::screenTarget());
        float h = static_cast<float>(RenderDevice::height());
        // Overlay coordinates have y pointing up from the bottom edge. With a height of 1104, the
        // point (10, 100) lands on pixel row 1004.
        Painter painter(r, RenderDevice::width(), RenderDevice::height(), {1, 0, 0, -1, 0, h});
        painter.Record(s.recording);
        for (SubtreeDrawer* d : overlays)
            d->DrawSubtree(painter);
        s.drawCalls += painter.drawCalls;
    }
    SDL_SetRenderTarget(r, RenderDevice::screenTarget());
    if (partial) {
        // Recording ends before the commands are carried out, and a later RenderCamera call
        // outside a frame finds no list to record into.
        s.recording = nullptr;
        s.redrawn =
            s.lists[s.current].DrawOver(r, s.havePrevious ? &s.lists[1 - s.current] : nullptr);
        s.havePrevious = true;
        // The list just drawn becomes the previous one, and the older list is recorded over next
        // time.
        s.current = 1 - s.current;
        RenderDevice::HoldDestroys(false);
    } else {
        // No commands were recorded, so the next partial frame has nothing to compare with. The
        // count is the full picture, for example 621 × 1104 = 685584 pixels.
        s.havePrevious = false;
        s.redrawn = static_cast<long long>(RenderDevice::width()) * RenderDevice::height();
    }
    Texture::TrimToBudget();
    DrawnCopies::EndFrame();
    ++s.drawn;
    // Read after drawing, so version changes caused by the drawing itself do not bring on another
    // frame.
    s.lastTransforms = Transform::GlobalVersion();
    s.lastChanges = RenderChanges::Current();
    s.lastGeneration = RenderDevice::generation();
}

void RenderSystem::Invalidate() {
    S().forced = true;
}

uint64_t RenderSystem::drawnFrames() {
    return S().drawn;
}

int RenderSystem::lastDrawCalls() {
    return S().drawCalls;
}

// Drops the previous list, since frames drawn while recording was off would leave it out of step
// with the picture. This alone does not cause a redraw; the next frame that is drawn covers the
// whole picture.
void RenderSystem::SetPartialRedraw(bool on) {
    S().partial = on;
    S().havePrevious = false;
}

long long RenderSystem::lastRedrawnPixels() {
    return S().redrawn;
}

} // namespace engine
