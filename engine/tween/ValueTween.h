#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

// How a tweened value of each type is blended between its start and end.
inline float TweenLerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) {
    return Vector2::Lerp(a, b, t);
}
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) {
    return Vector3::Lerp(a, b, t);
}
inline Color TweenLerp(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

// A tween of one value reached through a getter and a setter. The start
// value is read from the getter when the tween first moves (after its
// delay), unless From gave one.
template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter get, Setter set, T end, float seconds)
        : getter(std::move(get)), setter(std::move(set)), endValue(end),
          duration(seconds > 0 ? seconds : 0) {}

    // Starts from `value` instead of the current one, and shows it now (a
    // fade-in with a delay is already transparent while it waits).
    ValueTween& From(T value) {
        startValue = value;
        hasFrom = true;
        if (setter)
            setter(value);
        return *this;
    }
    // Changes the end value; a running tween heads for it from its start.
    void ChangeEndValue(T value) { endValue = value; }

    float LoopDuration() const override { return duration; }
    const T& StartValue() const { return startValue; }
    const T& EndValue() const { return endValue; }

protected:
    void Startup() override {
        if (!hasFrom && getter)
            startValue = getter();
    }
    void Render(float fraction) override {
        if (setter)
            setter(TweenLerp(startValue, endValue, EaseValue(GetEase(), fraction)));
    }

private:
    Getter getter;
    Setter setter;
    T startValue{};
    T endValue;
    float duration;
    bool hasFrom = false;
};

} // namespace engine
