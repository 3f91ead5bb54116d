#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>

// Colours as the saved dolls store them: eight upper-case hexadecimal digits
// RRGGBBAA. Each channel is scaled by 255, rounded half to even and limited
// to 0..255 (a non-finite channel is written as 0).
class ColorHex {
public:
    static std::string ToRRGGBBAA(const engine::Color& color);
    // Reads RGB, RGBA, RRGGBB or RRGGBBAA (an optional leading "#"); none for
    // anything else.
    static std::optional<engine::Color> Parse(std::string_view text);
};
