/*
 * Builds ready-made tweens on top of To, which also hands each new tween to the manager, so the
 * helpers finish the settings of a tween that is already registered. Object helpers read and write
 * one transform property through a Ref captured by the lambdas, then set target and id so the
 * tween can be found and killed. Sequences do not go through To and are registered here directly.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"

namespace engine {

std::shared_ptr<ValueTween<float>> Tweens::Float(float from, float to, float duration,
                                                 std::function<void(float)> setter) {
    // No getter is needed because From supplies the start value. The setter must not be empty: the
    // lambda calls it unchecked.
    auto t = To<float>(
        nullptr, [setter](const float& v) { setter(v); }, to, duration);
    t->From(from);
    return t;
}

std::shared_ptr<ValueTween<Vector2>> Tweens::Vector(Vector2 from, Vector2 to, float duration,
                                                    std::function<void(Vector2)> setter) {
    auto t = To<Vector2>(
        nullptr, [setter](const Vector2& v) { setter(v); }, to, duration);
    t->From(from);
    return t;
}

std::shared_ptr<ValueTween<Color>> Tweens::Colour(Color from, Color to, float duration,
                                                  std::function<void(Color)> setter) {
    auto t = To<Color>(
        nullptr, [setter](const Color& v) { setter(v); }, to, duration);
    t->From(from);
    return t;
}

std::shared_ptr<ValueTween<Vector3>> Tweens::Move(GameObject& object, Vector3 end, float duration) {
    // Both lambdas test this Ref before use, so a call on an empty one reads a zero vector or
    // writes nothing.
    Ref<GameObject> o(&object);
    auto t = To<Vector3>([o] { return o ? o->transform().position() : Vector3{}; },
                         [o](const Vector3& v) {
                             if (o)
                                 o->transform().SetPosition(v);
                         },
                         end, duration);
    t->SetTarget(&object).SetId("position");
    return t;
}

std::shared_ptr<ValueTween<Vector3>> Tweens::LocalMove(GameObject& object, Vector3 end,
                                                       float duration) {
    Ref<GameObject> o(&object);
    auto t = To<Vector3>([o] { return o ? o->transform().localPosition() : Vector3{}; },
                         [o](const Vector3& v) {
                             if (o)
                                 o->transform().SetLocalPosition(v);
                         },
                         end, duration);
    // The id differs from Move's, so killing "position" leaves a local move running.
    t->SetTarget(&object).SetId("localPosition");
    return t;
}

std::shared_ptr<ValueTween<Vector3>> Tweens::Scale(GameObject& object, Vector3 end,
                                                   float duration) {
    Ref<GameObject> o(&object);
    auto t = To<Vector3>([o] { return o ? o->transform().localScale() : Vector3::One(); },
                         [o](const Vector3& v) {
                             if (o)
                                 o->transform().SetLocalScale(v);
                         },
                         end, duration);
    t->SetTarget(&object).SetId("scale");
    return t;
}

std::shared_ptr<ValueTween<Vector3>> Tweens::Scale(GameObject& object, float end, float duration) {
    // z is read at the call, not when the tween starts: scale (1, 1, 2) with end 0.5 tweens to
    // (0.5, 0.5, 2).
    Vector3 now = object.transform().localScale();
    return Scale(object, Vector3{end, end, now.z}, duration);
}

std::shared_ptr<ValueTween<Vector3>> Tweens::LocalRotate(GameObject& object, Vector3 endEuler,
                                                         float duration) {
    Ref<GameObject> o(&object);
    auto t = To<Vector3>([o] { return o ? o->transform().localEulerAngles() : Vector3{}; },
                         [o](const Vector3& v) {
                             if (o)
                                 o->transform().SetLocalEulerAngles(v);
                         },
                         endEuler, duration);
    t->SetTarget(&object).SetId("rotation");
    return t;
}

// Tweens no value; only its duration matters. The callback takes the OnComplete slot, so a later
// OnComplete replaces it, and a Kill without complete skips it. No target is set here.
std::shared_ptr<ValueTween<float>> Tweens::Delay(float seconds, Tween::Callback callback) {
    auto t = To<float>(nullptr, nullptr, 1.0f, seconds);
    t->SetEase(Ease::Linear).OnComplete(std::move(callback));
    return t;
}

// With no entries the length is 0 and the first Advance would complete it, so fill the sequence
// before it first moves.
std::shared_ptr<Sequence> Tweens::MakeSequence() {
    auto s = std::make_shared<Sequence>();
    TweenManager::Add(s);
    return s;
}

} // namespace engine
