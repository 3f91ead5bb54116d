/*
 * Turns anchors, pivot, offset and size delta into a rectangle and a local position. The setters
 * store their value and call Apply, which moves this object through ApplySelf and goes on to the
 * children when the rectangle differs from the one they were last placed against. The rectangle
 * itself is not stored for readers: rect() works it out on each call from the parents upward. The
 * screen queries build on it, going from local space through the world to the canvas's pixels, or
 * back.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

// Setting a value it already has changes nothing: no child is placed again
// and the frame can still be skipped as unchanged.
void RectTransform::SetAnchorMin(Vector2 v) {
    if (aMin == v)
        return;
    aMin = v;
    Apply();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (aMax == v)
        return;
    aMax = v;
    Apply();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (aMin == min && aMax == max)
        return;
    aMin = min;
    aMax = max;
    Apply();
}
void RectTransform::SetPivot(Vector2 v) {
    if (piv == v)
        return;
    piv = v;
    Apply();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (anchored == v)
        return;
    anchored = v;
    Apply();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (delta == v)
        return;
    delta = v;
    Apply();
}

// With margins of 10 left and 30 right, a pivot of 0.5 and a parent 200 wide, delta.x is -40 and
// anchored.x is 10 - 40 * 0.5 = -10: a rectangle 160 wide, its middle 10 left of the parent's.
void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
    aMin = {0, 0};
    aMax = {1, 1};
    delta = {-(left + right), -(bottom + top)};
    // The pivot sits its share of the shrink in from the left/bottom margin.
    anchored = {left - (left + right) * piv.x, bottom - (bottom + top) * piv.y};
    Apply();
}

// The delta is what the anchors' span leaves over: with anchors 0 to 1 in a parent 300 wide, a
// size of 120 stores -180. It is worked out from the parent's present size, so a later resize of
// the parent changes the size again unless the two anchors are equal on that axis.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect p = ParentRect();
    float span = axis == 0 ? (aMax.x - aMin.x) * p.width : (aMax.y - aMin.y) * p.height;
    if (axis == 0)
        delta.x = size - span;
    else
        delta.y = size - span;
    Apply();
}

// Without a parent rectangle the result is zero-sized, so the anchors add nothing and the size is
// the delta alone.
Rect RectTransform::ParentRect() const {
    if (!IsAttached())
        return {};
    GameObject* parent = gameObject().parent();
    if (parent == nullptr)
        return {};
    if (auto* prt = parent->GetComponent<RectTransform>())
        return prt->rect();
    return {};
}

Rect RectTransform::rect() const {
    Rect p = ParentRect();
    float w = (aMax.x - aMin.x) * p.width + delta.x;
    float h = (aMax.y - aMin.y) * p.height + delta.y;
    return {-w * piv.x, -h * piv.y, w, h};
}

void RectTransform::ApplySelf() {
    if (!IsAttached())
        return;
    GameObject* parent = gameObject().parent();
    if (parent == nullptr || parent->GetComponent<RectTransform>() == nullptr)
        return; // a root (a canvas) is placed by its owner
    Rect p = ParentRect();
    // The anchor points are in the parent's local space, where 0,0 is the parent's pivot; hence
    // the start from p.x and p.y and not from 0.
    Vector2 refMin{p.x + p.width * aMin.x, p.y + p.height * aMin.y};
    Vector2 refMax{p.x + p.width * aMax.x, p.y + p.height * aMax.y};
    Vector2 pos{refMin.x + (refMax.x - refMin.x) * piv.x + anchored.x,
                refMin.y + (refMax.y - refMin.y) * piv.y + anchored.y};
    Vector3 current = transform().localPosition();
    if (current.x != pos.x || current.y != pos.y)
        transform().SetLocalPosition({pos.x, pos.y, current.z});
}

void RectTransform::Apply() {
    ApplySelf();
    if (!IsAttached())
        return;
    // Children hang off this rectangle: place them again when it changed.
    // Moving it (a scroll view's content) leaves them where they are in it,
    // so a still subtree stays still.
    Rect r = rect();
    // Empty before the first call, so the children are placed at least once. Storing the new
    // rectangle below is what ends the work for later calls that change nothing.
    if (laidOut && *laidOut == r)
        return;
    laidOut = r;
    GameObject& go = gameObject();
    go.transform().Touch();
    for (int i = 0; i < go.childCount(); ++i)
        if (auto* child = go.GetChild(i)->GetComponent<RectTransform>())
            child->Apply();
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
    Rect r = rect();
    Matrix2D m = transform().localToWorldMatrix();
    out[0] = m.MultiplyPoint({r.x, r.y});
    out[1] = m.MultiplyPoint({r.x, r.yMax()});
    out[2] = m.MultiplyPoint({r.xMax(), r.yMax()});
    out[3] = m.MultiplyPoint({r.xMax(), r.y});
}

Canvas* RectTransform::canvas() const {
    return IsAttached() ? gameObject().GetComponentInParent<Canvas>() : nullptr;
}

Rect RectTransform::ScreenRect() const {
    Canvas* c = canvas();
    Vector2 corners[4];
    GetWorldCorners(corners);
    // The bounds start inside out so that the first corner sets them. All four corners are tried
    // because under a rotation any of them can be the outermost.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector2 w : corners) {
        Vector2 s = c ? c->WorldToScreen(w) : w;
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPx, Vector2& local) const {
    Canvas* c = canvas();
    if (c == nullptr)
        return false;
    local = transform().InverseTransformPoint(c->ScreenToWorld(screenPx));
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPx) const {
    Vector2 local;
    if (!ScreenPointToLocal(screenPx, local))
        return false;
    // The test is made in local space, so a rotated rectangle is hit by its true shape and not by
    // its screen bounds. Points on the edges count as inside.
    Rect r = rect();
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

std::optional<Vector2> RectTransform::ScreenCenterOf(const GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>(); rt && rt->canvas()) {
        Rect r = rt->rect();
        Vector2 w = rt->transform().TransformPoint(r.center());
        return rt->canvas()->WorldToScreen(w);
    }
    if (Camera* cam = Camera::main())
        return cam->WorldToScreenPoint(object.transform().position().xy());
    return std::nullopt;
}

} // namespace engine
