#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

#include <memory>
#include <string_view>

namespace engine {

class GameObject;

// The ways to make tweens. Each returns the running tween so settings can be
// chained: `Tweens::Scale(*obj, {1, 1, 1}, 0.2f)->SetEase(Ease::OutQuart)`.
// Helpers on an object set it as the tween's target and tag the tween with
// the property's id ("position", "localPosition", "scale", "rotation"), so
// `Tweens::Kill(obj, "scale")` stops only its scale tweens.
class Tweens {
public:
    // The generic tween: any value with a getter and a setter.
    template <class T>
    static std::shared_ptr<ValueTween<T>> To(typename ValueTween<T>::Getter getter,
                                             typename ValueTween<T>::Setter setter, T end,
                                             float duration) {
        auto t =
            std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
        TweenManager::Add(t);
        return t;
    }
    // A value that lives only in the tween: `setter` receives from..to.
    static std::shared_ptr<ValueTween<float>> Float(float from, float to, float duration,
                                                    std::function<void(float)> setter);
    static std::shared_ptr<ValueTween<Vector2>> Vector(Vector2 from, Vector2 to, float duration,
                                                       std::function<void(Vector2)> setter);
    static std::shared_ptr<ValueTween<Color>> Colour(Color from, Color to, float duration,
                                                     std::function<void(Color)> setter);

    static std::shared_ptr<ValueTween<Vector3>> Move(GameObject& object, Vector3 end,
                                                     float duration);
    static std::shared_ptr<ValueTween<Vector3>> LocalMove(GameObject& object, Vector3 end,
                                                          float duration);
    static std::shared_ptr<ValueTween<Vector3>> Scale(GameObject& object, Vector3 end,
                                                      float duration);
    // The same scale on x and y (z stays).
    static std::shared_ptr<ValueTween<Vector3>> Scale(GameObject& object, float end,
                                                      float duration);
    static std::shared_ptr<ValueTween<Vector3>> LocalRotate(GameObject& object, Vector3 endEuler,
                                                            float duration);
    // A wait that calls back once it is over (a timer that dies with its target).
    static std::shared_ptr<ValueTween<float>> Delay(float seconds, Tween::Callback callback);

    static std::shared_ptr<Sequence> MakeSequence();

    static int Kill(const Object* target, bool complete = false) {
        return TweenManager::Kill(target, complete);
    }
    static int Kill(const Object* target, std::string_view id, bool complete = false) {
        return TweenManager::Kill(target, id, complete);
    }
    static int Kill(const Object* target, const char* id, bool complete = false) {
        return TweenManager::Kill(target, std::string_view(id), complete);
    }
    static bool IsTweening(const Object* target) { return TweenManager::IsTweening(target); }
    static void KillAll() { TweenManager::KillAll(); }
};

} // namespace engine
