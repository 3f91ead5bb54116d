/*
 * Fits a canvas to the picture, converts between its world space and picture pixels, and draws the
 * objects below it. CoveredArea picks the pixels, scaleFactor derives the scale from them, and
 * UpdateRootRect writes both into the root's rectangle and transform, which drawing relies on.
 * DrawSubtree then walks the hierarchy through DrawTree, with the current alpha and clips carried
 * in the painter. Setters, constructors and the destructor bump RenderChanges so that results
 * cached against that counter are worked out again.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderChanges.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCache.h"

#include <cmath>

namespace engine {
namespace {

// Without an open render device the input's screen size stands in, so layout and hit tests still
// have a picture to work with.
float PictureWidth() {
    return static_cast<float>(RenderDevice::IsOpen() ? RenderDevice::width()
                                                     : Input::screenWidth());
}
float PictureHeight() {
    return static_cast<float>(RenderDevice::IsOpen() ? RenderDevice::height()
                                                     : Input::screenHeight());
}

// Picture pixels (top-left origin) that a root canvas covers: its camera's
// viewport, or for an overlay the main camera's (so the UI keeps the shape
// of the picture the camera shows, with bars beside it), or the whole picture.
Rect CoveredArea(CanvasRenderMode mode, Camera* cam) {
    // An overlay ignores its own camera even when one is set, and a camera canvas without one
    // falls back to the main camera.
    Camera* shown = mode == CanvasRenderMode::ScreenSpaceCamera && cam ? cam : Camera::main();
    if (shown != nullptr && !shown->targetTexture()) {
        Rect px = shown->pixelRect();
        // An empty viewport falls through to the whole picture, as a zero size would send the log2
        // in scaleFactor to minus infinity.
        if (px.width > 0 && px.height > 0)
            return px;
    }
    return {0, 0, PictureWidth(), PictureHeight()};
}

// `cacheRoot`: drawing a cached subtree into its picture, where the root's
// own canvas group is applied when the picture is drawn.
void DrawTree(GameObject* go, Painter& painter, bool isRoot, bool cacheRoot = false) {
    if (!go->activeSelf() || go->IsDestroying())
        return;
    float savedAlpha = painter.alpha;
    bool clipped = false;
    UiCache* cache = nullptr;
    for (auto& c : go->Components()) {
        // A disabled nested canvas hides its whole branch; the root's own flag is tested in
        // drawsNow.
        if (!isRoot)
            if (auto* nested = c->AsCanvas(); nested && !nested->enabled())
                return;
        // With cacheRoot the cache is passed over as well, which ends the recursion: its Draw
        // calls DrawTree on this same object.
        if (auto* group = c->AsCanvasGroup(); group && !cacheRoot)
            painter.alpha *= group->alpha();
        else if (auto* cached = c->AsUiCache(); cached && !cacheRoot)
            cache = cached;
    }
    // Alpha only multiplies on the way down, so at zero nothing below can show and the branch
    // counts as drawn.
    bool drawn = painter.alpha <= 0;
    if (!drawn && cache)
        drawn = cache->Draw(painter,
                            [go, isRoot](Painter& inner) { DrawTree(go, inner, isRoot, true); });
    if (!drawn) {
        // Without a RectTransform the object's own graphics and mask are skipped, but its children
        // are still drawn.
        auto* rt = go->GetComponent<RectTransform>();
        for (auto& c : go->Components())
            if (auto* g = c->AsGraphic(); g && g->enabled() && rt)
                g->Draw(painter, *rt);
        // The clip is pushed after the object's own graphics, so a mask cuts its children and not
        // itself.
        if (auto* mask = go->GetComponent<RectMask>(); mask && mask->enabled() && rt) {
            Rect local = rt->rect();
            painter.PushClip(painter.TargetBounds(local, go->transform().localToWorldMatrix()));
            clipped = true;
        }
        for (int i = 0; i < go->childCount(); ++i)
            DrawTree(go->GetChild(i), painter, false);
    }
    if (clipped)
        painter.PopClip();
    // A group of 0.5 under one of 0.8 draws at 0.4; putting 0.8 back keeps the fade from the next
    // sibling.
    painter.alpha = savedAlpha;
}

} // namespace

Canvas::Canvas() {
    RenderChanges::Bump();
}
// Fields are copied by name: a new one left out here would take its default in copies.
Canvas::Canvas(const Canvas& other)
    : Component(other), isEnabled(other.isEnabled), mode(other.mode), cam(other.cam),
      reference(other.reference), match(other.match), order(other.order),
      layerValue(other.layerValue) {
    RenderChanges::Bump();
}
// EventSystem keeps raw Canvas pointers between frames; the bump makes it collect them again
// instead of using this one.
Canvas::~Canvas() {
    RenderChanges::Bump();
}

void Canvas::SetEnabled(bool value) {
    isEnabled = value;
    RenderChanges::Bump();
}
void Canvas::SetRenderMode(CanvasRenderMode m) {
    mode = m;
    RenderChanges::Bump();
}
void Canvas::SetWorldCamera(Camera* c) {
    cam = c;
    RenderChanges::Bump();
}
void Canvas::SetReferenceResolution(Vector2 r) {
    WENDLE_ASSERT(r.x > 0 && r.y > 0, "a reference resolution must be positive");
    reference = r;
    RenderChanges::Bump();
}
void Canvas::SetMatchWidthOrHeight(float m) {
    match = Clamp01(m);
    RenderChanges::Bump();
}
void Canvas::SetSortOrder(int o) {
    order = o;
    RenderChanges::Bump();
}
void Canvas::SetSortingLayerName(const std::string& name) {
    layerValue = SortingLayer::ValueOf(name);
    RenderChanges::Bump();
}

Rect Canvas::pictureArea() const {
    return CoveredArea(mode, cam.Get());
}

float Canvas::scaleFactor() const {
    Rect area = pictureArea();
    float w = area.width, h = area.height;
    // Mixing logarithms treats doubling and halving alike. With a reference of 1000x500 and an
    // area of 2000x2000 the ratios are 2 and 4, their logs 1 and 2; a match of 0.5 gives 1.5, so
    // the scale is about 2.83.
    float lw = std::log2(w / reference.x), lh = std::log2(h / reference.y);
    return std::pow(2.0f, lw + (lh - lw) * match);
}

RectTransform& Canvas::rectTransform() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (rt == nullptr)
        rt = gameObject().AddComponent<RectTransform>();
    return *rt;
}

void Canvas::UpdateRootRect() {
    if (!IsAttached() || gameObject().parent() != nullptr)
        return; // a nested canvas follows its parent's layout
    RectTransform& rt = rectTransform();
    float s = scaleFactor();
    Rect area = pictureArea();
    float w = area.width, h = area.height;
    rt.SetPivot({0.5f, 0.5f});
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Size, position and scale are written only when they differ, since this runs at each layout
    // pass and a still canvas should stay unchanged. An area 2000 pixels wide at scale 2 makes the
    // root 1000 units wide.
    if (!(rt.sizeDelta() == Vector2{w / s, h / s}))
        rt.SetSizeDelta({w / s, h / s});
    // World space of an overlay canvas is picture pixels, y up, origin
    // bottom-left; the canvas sits at the centre of its area, scaled.
    Vector3 pos{area.x + w / 2, PictureHeight() - (area.y + h / 2), 0};
    Vector3 scale{s, s, 1};
    if (mode == CanvasRenderMode::ScreenSpaceCamera && cam) {
        // The orthographic size is half the view's height: 5 over 1000 pixels gives 0.01 world
        // units per pixel, so at scale 2 one canvas unit is 0.02.
        float unitsPerPixel = 2 * cam->orthographicSize() / h;
        Vector2 c = cam->transform().position().xy();
        pos = {c.x, c.y, 0};
        scale = {s * unitsPerPixel, s * unitsPerPixel, 1};
    }
    if (!(transform().localPosition() == pos))
        transform().SetLocalPosition(pos);
    if (!(transform().localScale() == scale))
        transform().SetLocalScale(scale);
}

// An overlay only flips y: in a picture 1080 high, world y 1000 is pixel row 80. ScreenToWorld
// undoes it with the same subtraction.
Vector2 Canvas::WorldToScreen(Vector2 w) const {
    if (mode == CanvasRenderMode::ScreenSpaceCamera && cam)
        return cam->WorldToScreenPoint(w);
    return {w.x, PictureHeight() - w.y};
}

Vector2 Canvas::ScreenToWorld(Vector2 p) const {
    if (mode == CanvasRenderMode::ScreenSpaceCamera && cam)
        return cam->ScreenToWorldPoint(p);
    return {p.x, PictureHeight() - p.y};
}

bool Canvas::drawsNow() const {
    return isEnabled && IsAttached() && gameObject().activeInHierarchy();
}
// A camera canvas with no camera counts as an overlay, which matches the fallback in
// UpdateRootRect and the conversions.
bool Canvas::isScreenOverlay() const {
    return mode == CanvasRenderMode::ScreenSpaceOverlay || !cam;
}
Camera* Canvas::drawingCamera() const {
    return cam.Get();
}

void Canvas::DrawSubtree(Painter& painter) {
    // Nothing of an overlay strays into the bars beside its area.
    bool clip = isScreenOverlay() && gameObject().parent() == nullptr;
    if (clip)
        painter.PushClip(pictureArea());
    DrawTree(&gameObject(), painter, true);
    if (clip)
        painter.PopClip();
}

} // namespace engine
