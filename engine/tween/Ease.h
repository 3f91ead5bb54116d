#pragma once

#include <optional>
#include <string_view>

// Ease curves: how a tween's progress (0..1 of its time) becomes progress of
// its value. Every curve starts at 0 and ends at 1; back and elastic curves
// overshoot in between.
namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased value of time fraction t; t is clamped to 0..1.
float EaseValue(Ease ease, float t);
// "OutQuad" for Ease::OutQuad.
const char* EaseName(Ease ease);
// The curve by name, case-insensitive ("outquad", "OutQuad"); none if unknown.
std::optional<Ease> EaseFromName(std::string_view name);

} // namespace engine
