/*
 * Converts between colours with float channels and their hexadecimal text. Writing turns each
 * channel into a byte first; reading checks the length, then the digits, and one bad character
 * rejects the whole text.
 */
#include "character/ColorHex.h"

#include <cmath>
#include <fmt/format.h>

namespace {
int Channel(float value) {
    if (!std::isfinite(value))
        return 0;
    // In the default rounding mode 0.5 gives 127.5, which goes to the even 128 and is written as
    // 80.
    double scaled = std::nearbyint(static_cast<double>(value) * 255.0);
    // The limit comes before the cast because converting a double outside the range of int is
    // undefined.
    return static_cast<int>(std::clamp(scaled, 0.0, 255.0));
}
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::string ColorHex::ToRRGGBBAA(const engine::Color& color) {
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", Channel(color.r), Channel(color.g),
                       Channel(color.b), Channel(color.a));
}

std::optional<engine::Color> ColorHex::Parse(std::string_view text) {
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return std::nullopt;
    int digits[8] = {};
    for (size_t i = 0; i < n; ++i)
        if ((digits[i] = HexDigit(text[i])) < 0)
            return std::nullopt;
    // Alpha stays 255 when the text has only three channels.
    int ch[4] = {255, 255, 255, 255};
    bool shortForm = n <= 4;
    size_t channels = shortForm ? n : n / 2;
    // A short digit counts as itself doubled: 8 gives 8 * 17 = 136, the same as 88.
    for (size_t c = 0; c < channels; ++c)
        ch[c] = shortForm ? digits[c] * 17 : digits[2 * c] * 16 + digits[2 * c + 1];
    return engine::Color(static_cast<float>(ch[0]) / 255.0f, static_cast<float>(ch[1]) / 255.0f,
                         static_cast<float>(ch[2]) / 255.0f, static_cast<float>(ch[3]) / 255.0f);
}
