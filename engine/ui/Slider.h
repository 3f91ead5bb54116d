#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A value between min and max set by dragging the handle or tapping the
// track (left to right). The fill rectangle's right anchor and the handle's
// anchors follow the value.
class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
    WENDLE_COMPONENT(Slider)
public:
    float minValue() const { return lo; }
    float maxValue() const { return hi; }
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return whole; }
    void SetWholeNumbers(bool value);
    float value() const { return current; }
    // Clamped (and rounded for whole numbers); listeners hear real changes.
    void SetValue(float v, bool notify = true);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    void SetFillRect(RectTransform* r);
    void SetHandleRect(RectTransform* r);
    UiEvent<float> onValueChanged;

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

private:
    void FollowPointer(Vector2 screenPx);
    void UpdateVisuals();
    float lo = 0, hi = 1, current = 0;
    bool whole = false;
    Ref<RectTransform> fill, handle;
};

} // namespace engine
