#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// What happens when the content is pulled past its ends.
enum class MovementType {
    Unrestricted, // it goes anywhere (a looping list keeps it in range itself)
    Elastic,      // it stretches with resistance and springs back when let go
    Clamped,      // it stops at the ends
};

// A scroll view: moves a content rectangle inside a viewport by dragging and
// by the scroll wheel, vertically, horizontally or both, with inertia after a
// flick. The content must be a direct child of the viewport (the viewport is
// this object's rectangle unless set); give the viewport a RectMask so the
// content is clipped to it, and a raycast-target graphic so its gaps can be
// dragged too. Positions and speeds are in the viewport's units (reference
// pixels on a screen canvas). Moves in LateUpdate with the unscaled frame
// time, so a paused game still scrolls.
class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    WENDLE_COMPONENT(ScrollRect)
public:
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds an elastic overshoot takes to spring back (about).
    float elasticity = 0.1f;
    bool inertia = true;
    // Share of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;
    // Units moved per wheel step.
    float scrollSensitivity = 100;
    // Duration and curve of animated moves (GlideTo, settling).
    float glideDuration = 0.25f;
    Ease glideEase = Ease::OutCubic;
    // Below this speed (units per second) a released content settles (see
    // SettleTarget).
    float settleSpeed = 150;

    RectTransform* content() const { return contentRect.Get(); }
    // The content must be a direct child of the viewport.
    void SetContent(RectTransform* rect);
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rect);

    // The content's anchored position.
    Vector2 contentPosition() const;
    // Moves the content there at once (no clamping, movement stopped).
    void SetContentPosition(Vector2 position);
    // Moves the content there over `duration` seconds along `ease`; a drag
    // or another move cancels it.
    void GlideTo(Vector2 position, float duration, Ease ease);
    void GlideTo(Vector2 position) { GlideTo(position, glideDuration, glideEase); }
    bool isGliding() const { return gliding; }

    Vector2 velocity() const { return speed; }
    void SetVelocity(Vector2 v) { speed = v; }
    // Speed to zero and any glide cancelled; the content stays where it is.
    void StopMovement();
    bool isDragging() const { return dragging; }
    // Dragged, gliding, springing back or coasting.
    bool isMoving() const;

    // 0..1 per axis: 0 with the content's left / bottom end in view, 1 with
    // its right / top end; 0 when the content fits the viewport.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);

    // Heard after every movement of the content, with its position.
    UiEvent<Vector2> onValueChanged;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

protected:
    // Called after every movement of the content (drag, wheel, glide, coast).
    virtual void OnContentMoved() {}
    // Where the content should come to rest once it is let go and slow; false
    // to stay where it stopped (the default).
    virtual bool SettleTarget(Vector2 position, Vector2& target) {
        (void)position;
        (void)target;
        return false;
    }
    // Moves the content by `delta` as if it had always been there: the drag,
    // the glide and the speed tracking move with it (a looping list wraps).
    void ShiftContent(Vector2 delta);
    // The move that would bring the content, moved by `delta`, back within
    // its ends (zero when unrestricted or within).
    Vector2 CalculateOffset(Vector2 delta) const;
    // The viewport's rectangle in its own space, and the content's bounds in
    // the viewport's space.
    Rect ViewBounds() const;
    Rect ContentBounds() const;

private:
    void MoveContent(Vector2 position);
    bool ScreenToViewport(Vector2 screenPx, Vector2& local) const;
    Ref<RectTransform> contentRect;
    Ref<RectTransform> viewRect;
    Vector2 speed{};
    bool dragging = false;
    bool settlePending = false;
    Vector2 pointerStart{};
    Vector2 contentStart{};
    Vector2 previousPosition{};
    bool gliding = false;
    Vector2 glideFrom{}, glideTarget{};
    float glideTime = 0, glideElapsed = 0;
    Ease glideCurve = Ease::OutCubic;
};

} // namespace engine
