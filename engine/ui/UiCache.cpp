/*
 * Draws a UI subtree into a texture and replays it as one quad while a hash of the subtree stays
 * the same. Draw hashes the subtree with the root's scale and rotation; a new hash normally
 * returns false, and the next call with the same hash builds the picture. Bounds gives its size,
 * and later movement of the root only shifts where it is placed. After a false return the caller
 * has to draw the contents itself.
 */
#include "engine/ui/UiCache.h"

#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderChanges.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {
namespace {

constexpr auto Mix = &RenderChanges::Mix;

// Pictures larger than this are not worth their memory: draw straight.
constexpr int kMaxSide = 4096;

uint64_t Bits(float v) {
    return std::bit_cast<uint32_t>(v);
}

// What the subtree looks like, leaving out the root's own place and canvas
// group. `cacheable` turns false when something in it cannot be cached.
uint64_t Signature(GameObject& go, bool isRoot, uint64_t h, bool& cacheable) {
    h = Mix(h, reinterpret_cast<uintptr_t>(&go));
    h = Mix(h, go.activeSelf() && !go.IsDestroying() ? 1 : 2);
    // What lies inside a hidden object cannot alter the picture, so the hash stops here, and a
    // material in there does not prevent caching.
    if (!go.activeSelf() || go.IsDestroying())
        return h;
    if (!isRoot) {
        h = Mix(h, go.transform().version());
    } else if (auto* rt = go.GetComponent<RectTransform>()) {
        // The root may move freely, but its size shapes its own graphics.
        Rect r = rt->rect();
        h = Mix(Mix(h, Bits(r.x)), Bits(r.y));
        h = Mix(Mix(h, Bits(r.width)), Bits(r.height));
    }
    for (auto& c : go.Components()) {
        Component* component = c.get();
        if (auto* g = component->AsGraphic()) {
            // Each kind of component mixes its own pair of numbers for on and off, so a disabled
            // mask and a disabled graphic do not hash alike.
            h = Mix(Mix(h, g->enabled() ? 3 : 4), g->version());
            if (g->material())
                cacheable = false;
        } else if (auto* group = component->AsCanvasGroup(); group && !isRoot) {
            h = Mix(h, Bits(group->alpha()));
        } else if (auto* mask = component->AsRectMask()) {
            h = Mix(h, mask->enabled() ? 5 : 6);
        } else if (auto* canvas = component->AsCanvas(); canvas && !isRoot) {
            h = Mix(h, canvas->enabled() ? 7 : 8);
        }
    }
    h = Mix(h, static_cast<uint64_t>(go.childCount()));
    for (int i = 0; i < go.childCount(); ++i)
        h = Signature(*go.GetChild(i), false, h, cacheable);
    return h;
}

// Target-pixel bounds of everything the subtree draws.
void Bounds(GameObject& go, const Painter& painter, Rect& out, bool& any) {
    if (!go.activeSelf() || go.IsDestroying())
        return;
    auto* rt = go.GetComponent<RectTransform>();
    for (auto& c : go.Components()) {
        auto* g = c->AsGraphic();
        if (!g || !g->enabled() || !rt)
            continue;
        Rect b = painter.TargetBounds(g->DrawnLocalRect(*rt), go.transform().localToWorldMatrix());
        // The first rectangle is taken as it is; a union with the empty starting one could stretch
        // the bounds to the origin.
        out = any ? Rect::Union(out, b) : b;
        any = true;
    }
    for (int i = 0; i < go.childCount(); ++i)
        Bounds(*go.GetChild(i), painter, out, any);
}

} // namespace

void UiCache::SetEnabled(bool value) {
    if (isEnabled == value)
        return;
    isEnabled = value;
    Invalidate();
}

void UiCache::Invalidate() {
    valid = false;
    signature = 0;
    RenderChanges::Bump();
}

bool UiCache::Draw(Painter& painter, const std::function<void(Painter&)>& contents) {
    // Cleared first, so each early return below reports a straight drawing.
    lastFromCache = false;
    if (!isEnabled || !RenderDevice::supportsPremultipliedBlend())
        return false;
    GameObject& root = gameObject();
    Matrix2D rootToTarget = painter.worldToTarget() * root.transform().localToWorldMatrix();
    bool cacheable = true;
    uint64_t sig = Signature(root, true, 0, cacheable);
    // Scale or rotation changes every pixel: a new picture.
    for (float v : {rootToTarget.a, rootToTarget.b, rootToTarget.c, rootToTarget.d})
        sig = Mix(sig, static_cast<uint64_t>(std::llround(v * 10000)));
    if (!cacheable) {
        picture.reset();
        valid = false;
        return false;
    }
    if (sig != signature) {
        signature = sig;
        valid = false;
        // Still changing: drawn straight until it settles (or built now).
        if (!atOnce)
            return false;
    }
    // A lost picture has to be built again although the hash has not changed.
    if (!valid || !picture || picture->lost()) {
        Rect b;
        bool any = false;
        Bounds(root, painter, b, any);
        if (!any)
            return false;
        // Rounded outwards to whole pixels: bounds from 10.3 to 20.6 become 10 to 21, a picture 11
        // wide.
        float x0 = std::floor(b.x), y0 = std::floor(b.y);
        int w = static_cast<int>(std::ceil(b.xMax()) - x0);
        int h = static_cast<int>(std::ceil(b.yMax()) - y0);
        if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
            return false;
        if (!picture || picture->width() != w || picture->height() != h)
            picture = RenderTexture::Create(w, h);
        SDL_Texture* handle = picture->Handle();
        if (handle == nullptr)
            return false;
        // Moves the picture's top-left pixel to 0, 0 while the contents keep their usual
        // transforms.
        Matrix2D shift{1, 0, 0, 1, -x0, -y0};
        painter.DrawInto(handle, w, h, shift * painter.worldToTarget(), contents);
        origin = {x0, y0};
        builtAt = {rootToTarget.tx, rootToTarget.ty};
        valid = true;
        ++rebuildCount;
    }
    // The picture follows the root on whole pixels.
    float x = origin.x + std::round(rootToTarget.tx - builtAt.x);
    // With an origin of 10, built at 50.2 and now at 53.9, the move of 3.7 rounds to 4 and the
    // picture lands at 14. Whole steps keep its pixels on the target's, so it is not blurred.
    float y = origin.y + std::round(rootToTarget.ty - builtAt.y);
    float w = static_cast<float>(picture->width()), h = static_cast<float>(picture->height());
    // A local space that is the target's with y turned up.
    Matrix2D targetUp = painter.worldToTarget().Inverse() * Matrix2D{1, 0, 0, -1, 0, 0};
    // With y turned up, a picture whose top is at 20 and whose height is 30 spans -50 to -20,
    // hence the negated bottom edge as the rectangle's y.
    painter.DrawTexture(*picture, {0, 0, w, h}, {x, -(y + h), w, h}, targetUp, Color::White());
    lastFromCache = true;
    return true;
}

} // namespace engine
