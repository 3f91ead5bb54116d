/*
 * Scrolls a content rectangle inside its viewport. Drag and wheel events move the content
 * directly, while LateUpdate runs at most one of glide, drag speed tracking, or spring and
 * coasting per frame. These moves go through MoveContent, which drops locked axes and reports the
 * change; ShiftContent bypasses it and moves the stored drag and glide positions along.
 * CalculateOffset measures how far the content lies outside its ends, and drag, wheel, spring and
 * settling all build on that. A release or wheel step leaves settlePending set, which LateUpdate
 * consumes once the content is slow and within its ends.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Smaller moves than this count as none (floating-point dust at the ends).
constexpr float kEpsilon = 0.001f;

// How far a pull of `over` past an end shows: less and less the further it
// goes, never more than one viewport.
float RubberBand(float over, float viewSize) {
    // Guards the division below.
    if (viewSize <= 0)
        return 0;
    // Past a 400-unit view, a pull of 100 gives 1 - 1 / 1.1375, about 0.12 of the view, so roughly
    // 48 units show.
    float pulled = (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize;
    return over < 0 ? -pulled : pulled;
}

// A critically damped spring towards `target` that takes about `smoothTime`
// seconds and never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // A zero smooth time would divide by zero in omega.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // A cheap approximation of exp(-x), which keeps the spring stable on long frames: at x = 1 it
    // gives about 0.368.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step ended on the far side of the target from where it began. Landing on the
    // target and dropping the velocity keeps the next frame from carrying on past it.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// The offset along one axis that brings a content span back over the view;
// content shorter than the view lines up by its pivot.
float AxisOffset(float contentMin, float contentSize, float viewMin, float viewSize, float pivot) {
    // Treats short content as if it filled the view, with the slack split by the pivot. Content of
    // 100 in a view of 400 with pivot 1 has its start moved back by 300, so it counts as in place
    // only when its far edge meets the view's far edge.
    if (contentSize < viewSize) {
        contentMin -= (viewSize - contentSize) * pivot;
        contentSize = viewSize;
    }
    float contentMax = contentMin + contentSize, viewMax = viewMin + viewSize;
    // A gap at the low end gives a negative offset, one at the high end a positive offset. After
    // the widening above, at most one of them can be open.
    if (contentMin > viewMin + kEpsilon)
        return viewMin - contentMin;
    if (contentMax < viewMax - kEpsilon)
        return viewMax - contentMax;
    return 0;
}

} // namespace

void ScrollRect::SetContent(RectTransform* rect) {
    if (rect != nullptr) {
        RectTransform* view = viewport();
        // ContentBounds applies only the content's own local matrix, so its result is in viewport
        // space only for a direct child.
        WENDLE_ASSERT(view != nullptr && rect->gameObject().parent() == &view->gameObject(),
                      "a scroll view's content must be a direct child of its viewport");
    }
    contentRect = rect;
    StopMovement();
    // Starts speed tracking from the new content, so the distance between the old and new
    // positions is not read as movement.
    previousPosition = contentPosition();
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewRect.Get())
        return v;
    return IsAttached() ? gameObject().GetComponent<RectTransform>() : nullptr;
}

void ScrollRect::SetViewport(RectTransform* rect) {
    viewRect = rect;
}

Vector2 ScrollRect::contentPosition() const {
    RectTransform* c = content();
    return c ? c->anchoredPosition() : Vector2{};
}

void ScrollRect::SetContentPosition(Vector2 position) {
    StopMovement();
    MoveContent(position);
    previousPosition = contentPosition();
}

void ScrollRect::GlideTo(Vector2 position, float duration, Ease ease) {
    if (content() == nullptr)
        return;
    speed = {};
    // An explicit move replaces any settling still owed from an earlier release.
    settlePending = false;
    if (duration <= 0) {
        gliding = false;
        MoveContent(position);
        return;
    }
    gliding = true;
    glideFrom = contentPosition();
    glideTarget = position;
    glideTime = duration;
    glideElapsed = 0;
    glideCurve = ease;
}

void ScrollRect::StopMovement() {
    speed = {};
    gliding = false;
    settlePending = false;
}

bool ScrollRect::isMoving() const {
    if (dragging || gliding || !(speed == Vector2{}))
        return true;
    // Content resting outside its ends still counts as moving even at zero speed, because the
    // spring has yet to bring it back.
    return !(CalculateOffset({}) == Vector2{});
}

void ScrollRect::MoveContent(Vector2 position) {
    RectTransform* c = content();
    if (c == nullptr)
        return;
    if (!horizontal)
        position.x = c->anchoredPosition().x;
    if (!vertical)
        position.y = c->anchoredPosition().y;
    // An unchanged position stops here, so neither the hook nor the listeners hear about it.
    if (position == c->anchoredPosition())
        return;
    c->SetAnchoredPosition(position);
    // The hook runs before the listeners and may call ShiftContent, which is why the position is
    // read again for the event.
    OnContentMoved();
    onValueChanged.Invoke(contentPosition());
}

void ScrollRect::ShiftContent(Vector2 delta) {
    RectTransform* c = content();
    if (c == nullptr)
        return;
    c->SetAnchoredPosition(c->anchoredPosition() + delta);
    // Every remembered position moves by the same amount. Otherwise a wrap during a drag would
    // jump back on the next pointer event, a glide would head for the old place, and the wrap
    // would show up as a burst of speed.
    contentStart += delta;
    previousPosition += delta;
    glideFrom += delta;
    glideTarget += delta;
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = viewport();
    return v ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content();
    if (c == nullptr)
        return {};
    Rect r = c->rect();
    Matrix2D m = c->transform().localMatrix();
    Vector2 corners[4] = {m.MultiplyPoint({r.x, r.y}), m.MultiplyPoint({r.x, r.yMax()}),
                          m.MultiplyPoint({r.xMax(), r.yMax()}), m.MultiplyPoint({r.xMax(), r.y})};
    // Takes the smallest upright box around the four transformed corners, so rotated or scaled
    // content is still measured in full.
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (Vector2 p : corners) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    RectTransform* c = content();
    if (c == nullptr || movementType == MovementType::Unrestricted)
        return {};
    Rect view = ViewBounds();
    Rect bounds = ContentBounds();
    Vector2 offset{};
    if (horizontal)
        offset.x = AxisOffset(bounds.x + delta.x, bounds.width, view.x, view.width, c->pivot().x);
    if (vertical)
        offset.y = AxisOffset(bounds.y + delta.y, bounds.height, view.y, view.height, c->pivot().y);
    return offset;
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect view = ViewBounds(), bounds = ContentBounds();
    Vector2 out{};
    if (bounds.width > view.width)
        out.x = (view.x - bounds.x) / (bounds.width - view.width);
    if (bounds.height > view.height)
        out.y = (view.y - bounds.y) / (bounds.height - view.height);
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    Rect view = ViewBounds(), bounds = ContentBounds();
    Vector2 position = contentPosition();
    if (bounds.width > view.width)
        position.x += view.x - Clamp01(n.x) * (bounds.width - view.width) - bounds.x;
    if (bounds.height > view.height)
        position.y += view.y - Clamp01(n.y) * (bounds.height - view.height) - bounds.y;
    SetContentPosition(position);
}

bool ScrollRect::ScreenToViewport(Vector2 screenPx, Vector2& local) const {
    RectTransform* v = viewport();
    return v != nullptr && v->ScreenPointToLocal(screenPx, local);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    // Also records the pointer's start in viewport space; if that conversion fails, no drag
    // begins.
    if (content() == nullptr || !ScreenToViewport(e.position, pointerStart))
        return;
    // Catching a moving list stops it; the drag takes over from here.
    StopMovement();
    dragging = true;
    contentStart = contentPosition();
    previousPosition = contentStart;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    Vector2 local;
    if (!dragging || content() == nullptr || !ScreenToViewport(e.position, local))
        return;
    // Measured from the start of the drag rather than from the last event, so the resistance
    // applied below never accumulates.
    Vector2 position = contentStart + (local - pointerStart);
    Vector2 offset = CalculateOffset(position - contentPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect view = ViewBounds();
        if (offset.x != 0)
            position.x -= RubberBand(offset.x, view.width);
        if (offset.y != 0)
            position.y -= RubberBand(offset.y, view.height);
    }
    MoveContent(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    if (!dragging)
        return;
    dragging = false;
    // The speed gathered during the drag is left alone, so LateUpdate can coast on it before
    // settling.
    settlePending = true;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (content() == nullptr)
        return;
    Vector2 steps = e.scrollDelta;
    // A wheel turned away from the player shows what lies above (or to the
    // left): the content moves down (right). A one-axis view takes either
    // wheel axis.
    Vector2 move{-steps.x, -steps.y};
    if (vertical && !horizontal && move.y == 0)
        move.y = move.x;
    if (horizontal && !vertical && move.x == 0)
        move.x = -move.y;
    StopMovement();
    Vector2 position = contentPosition() + move * scrollSensitivity;
    // The wheel stops at the ends even on an elastic view; only drags and coasting stretch past
    // them.
    if (movementType != MovementType::Unrestricted)
        position += CalculateOffset(position - contentPosition());
    MoveContent(position);
    previousPosition = contentPosition();
    // Must come after StopMovement, which clears this flag.
    settlePending = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    float dt = Time::unscaledDeltaTime();
    // The drag branch divides by dt, so a frame of no length is skipped.
    if (c == nullptr || dt <= 0)
        return;
    Vector2 position = contentPosition();
    if (gliding) {
        glideElapsed += dt;
        float t = glideTime > 0 ? std::min(1.0f, glideElapsed / glideTime) : 1.0f;
        Vector2 p = Vector2::Lerp(glideFrom, glideTarget, EaseValue(glideCurve, t));
        if (t >= 1) {
            gliding = false;
            p = glideTarget;
        }
        MoveContent(p);
        previousPosition = contentPosition();
        return;
    }
    if (dragging) {
        // The speed follows the drag, smoothed, so a flick keeps going.
        if (inertia) {
            Vector2 now = (position - previousPosition) / dt;
            // Blends in a share of the newest speed: about a sixth at 60 frames per second, all of
            // it for frames of 0.1 seconds or longer.
            speed = Vector2::Lerp(speed, now, std::min(1.0f, dt * 10));
        }
        previousPosition = position;
        return;
    }
    Vector2 offset = CalculateOffset({});
    if (!(offset == Vector2{}) || !(speed == Vector2{})) {
        bool axes[2] = {horizontal, vertical};
        for (int a = 0; a < 2; ++a) {
            float& v = Axis(speed, a);
            float& p = Axis(position, a);
            float off = Axis(offset, a);
            if (!axes[a]) {
                v = 0;
            } else if (movementType == MovementType::Elastic && off != 0) {
                float target = p + off;
                p = SmoothDamp(p, target, v, elasticity, dt);
                if (std::fabs(p - target) < 0.05f) {
                    p = target;
                    v = 0;
                }
            } else if (inertia && v != 0) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135,
                // half a second leaves about 0.37 of the speed.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1)
                    v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Tests the planned position before it is applied, so clamped content is never shown
            // past an end. Speed is dropped only on the axis that hit one.
            Vector2 clamp = CalculateOffset(position - contentPosition());
            position += clamp;
            if (clamp.x != 0)
                speed.x = 0;
            if (clamp.y != 0)
                speed.y = 0;
        }
        MoveContent(position);
    }
    // Let go and slow: settle where the view wants it (a snapping list).
    if (settlePending && CalculateOffset({}) == Vector2{} && speed.Length() <= settleSpeed) {
        // Cleared before asking, so each release settles at most once, even when SettleTarget
        // declines.
        settlePending = false;
        Vector2 here = contentPosition(), target;
        if (SettleTarget(here, target) && (target - here).Length() > kEpsilon)
            GlideTo(target);
    }
    previousPosition = contentPosition();
}

void ScrollRect::OnDisable() {
    // With the drag flag cleared, later drag and end-drag events are ignored until a new drag
    // begins.
    dragging = false;
    StopMovement();
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    contentRect = map.Map(contentRect);
    viewRect = map.Map(viewRect);
}

} // namespace engine
