/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. Pointer
 * input, range changes and normalized values all end in SetValue, which limits the value, redraws
 * and then notifies.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetRange(float minValue, float maxValue) {
    // Bounds may come in either order, as std::clamp needs lo not above hi.
    lo = std::min(minValue, maxValue);
    hi = std::max(minValue, maxValue);
    SetValue(current);
}

void Slider::SetWholeNumbers(bool value) {
    whole = value;
    SetValue(current);
}

void Slider::SetValue(float v, bool notify) {
    // NaN compares false with both bounds, so the clamp would let it through.
    if (std::isnan(v))
        v = lo;
    v = std::clamp(v, lo, hi);
    if (whole)
        v = std::round(v);
    bool changed = v != current;
    current = v;
    // Redraws even when the value is unchanged, since a new range moves the handle too.
    UpdateVisuals();
    if (changed && notify)
        onValueChanged.Invoke(current);
}

float Slider::normalizedValue() const {
    // An empty range gives 0 instead of dividing by zero; 15 in 10..30 gives 0.25.
    return hi > lo ? (current - lo) / (hi - lo) : 0;
}

void Slider::SetNormalizedValue(float t) {
    SetValue(lo + (hi - lo) * Clamp01(t));
}

void Slider::SetFillRect(RectTransform* r) {
    fill = r;
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
    handle = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (RectTransform* f = fill.Get())
        f->SetAnchors({0, f->anchorMin().y}, {t, f->anchorMax().y});
    if (RectTransform* h = handle.Get())
        h->SetAnchors({t, h->anchorMin().y}, {t, h->anchorMax().y});
}

void Slider::FollowPointer(Vector2 screenPx) {
    auto* rt = gameObject().GetComponent<RectTransform>();
    Vector2 local;
    if (rt == nullptr || !rt->ScreenPointToLocal(screenPx, local))
        return;
    Rect r = rt->rect();
    // Subtracting r.x allows for the pivot: with x = -100 and width 200, a local 50 gives 0.75.
    if (r.width > 0)
        SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable())
        FollowPointer(e.position); // a tap on the track jumps there
}
void Slider::OnBeginDrag(PointerEventData& e) {
    if (IsInteractable())
        FollowPointer(e.position);
}
void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable())
        FollowPointer(e.position);
}

void Slider::RemapReferences(const CloneMap& map) {
    // The base class maps the target graphic.
    Selectable::RemapReferences(map);
    fill = map.Map(fill);
    handle = map.Map(handle);
}

} // namespace engine
