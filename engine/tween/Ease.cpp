/*
 * Turns linear progress into eased progress and converts between curves and their names. EaseValue
 * clamps its input, returns exact ends, then evaluates the chosen formula, using the power and
 * bounce helpers where curves share a shape. Both name lookups read the same table, so a new curve
 * needs an entry there as well as a case in the switch.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Math.h"

#include <cctype>
#include <cmath>

namespace engine {
namespace {

float PowIn(float t, int n) {
    return std::pow(t, static_cast<float>(n));
}
// PowIn turned around: 1 - PowIn(1 - t), fast at first and slow at the end.
float PowOut(float t, int n) {
    return 1 - std::pow(1 - t, static_cast<float>(n));
}
// The factor 2^(p-1) makes both halves meet at 0.5 in the middle. For n = 2, t = 0.25 gives 2 *
// 0.0625 = 0.125.
float PowInOut(float t, int n) {
    float p = static_cast<float>(n);
    return t < 0.5f ? std::pow(2.0f, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

// Four parabola arcs that each touch 1 where they join. n1 is d1 squared, so the first arc reaches
// 1 at t = 1/d1; the later ones are centred by the shift of t and dip to 0.75, 0.9375 and
// 0.984375.
float BounceOut(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1)
        return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Makes OutBack peak at about 1.1 and InBack dip to about -0.1.
constexpr float kBack = 1.70158f;
// Larger because each half of InOutBack is scaled by one half; the overshoot stays near 0.1.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;

struct NamedEase {
    Ease ease;
    const char* name;
};
constexpr NamedEase kNames[] = {
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

} // namespace

// Input outside 0..1 is clamped, but the result is not: back and elastic curves go below 0 or
// above 1 on the way.
float EaseValue(Ease ease, float t) {
    t = Clamp01(t);
    // The ends are exact for every curve, so a finished tween lands on its value.
    if (t == 0)
        return 0;
    if (t == 1)
        return 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return PowIn(t, 2);
    case Ease::OutQuad:
        return PowOut(t, 2);
    case Ease::InOutQuad:
        return PowInOut(t, 2);
    case Ease::InCubic:
        return PowIn(t, 3);
    case Ease::OutCubic:
        return PowOut(t, 3);
    case Ease::InOutCubic:
        return PowInOut(t, 3);
    case Ease::InQuart:
        return PowIn(t, 4);
    case Ease::OutQuart:
        return PowOut(t, 4);
    case Ease::InOutQuart:
        return PowInOut(t, 4);
    case Ease::InQuint:
        return PowIn(t, 5);
    case Ease::OutQuint:
        return PowOut(t, 5);
    case Ease::InOutQuint:
        return PowInOut(t, 5);
    // At t = 0 this formula alone would give 2^-10, about 0.001, so the exponential curves depend
    // on the exact ends above.
    case Ease::InExpo:
        return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    // The clamp on t keeps the square roots of the circular curves from going negative.
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack:
        return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        float u = t - 1;
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    // u runs 0..2; taking 2 off in the second half gives -1..0, the mirrored curve. Both halves
    // give 0.5 at the middle.
    case Ease::InOutBack: {
        float u = 2 * t;
        if (t < 0.5f)
            return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
        u -= 2;
        return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case Ease::InElastic:
        return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
    // The phase of 0.75 is a quarter period, so the sine starts at -1 and the curve at 0; the
    // swing then fades around 1.
    case Ease::OutElastic:
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
    case Ease::InOutElastic:
        return t < 0.5f
                   ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) /
                         2
                   : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut) /
                             2 +
                         1;
    // The bounce-out curve reversed in time and flipped, so the small bounces come first.
    case Ease::InBounce:
        return 1 - BounceOut(1 - t);
    case Ease::OutBounce:
        return BounceOut(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
    }
    return t;
}

// A value missing from the table reads as "Linear", whereas EaseFromName reports an unknown name
// as none.
const char* EaseName(Ease ease) {
    for (const NamedEase& n : kNames)
        if (n.ease == ease)
            return n.name;
    return "Linear";
}

// Ignores case: "outback" gives OutBack.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const NamedEase& n : kNames) {
        std::string_view candidate = n.name;
        // Equal lengths keep the indexing below in range and stop a prefix such as "In" from
        // matching "InSine".
        if (candidate.size() != name.size())
            continue;
        // The casts to unsigned char below are needed because tolower is undefined for negative
        // char values.
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(candidate[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        if (same)
            return n.ease;
    }
    return std::nullopt;
}

} // namespace engine
