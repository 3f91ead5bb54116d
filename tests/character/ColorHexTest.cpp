/*
 * Checks ColorHex in both directions against fixed tables: float colours written as RRGGBBAA text,
 * and text read into a colour or refused.
 */
#include "character/ColorHex.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(ColorHexTest, WritesEightUpperCaseDigits) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Channels are limited to 0..1 and then scaled by 255, so 0.25 gives 63.75, which rounds to
    // 64, or 40 in hex. NaN is written as 00.
    const struct {
        engine::Color color;
        const char* text;
    } cases[] = {
        {{1, 0.25f, 0, 1}, "FF4000FF"},
        {{0.5f, 0.5f, 0.5f, 0.5f}, "80808080"}, // 127.5 rounds to the even 128
        {{2.5f, -1, 0, 1}, "FF0000FF"},
        {{nan, 1, 1, 1}, "00FFFFFF"},
    };
    for (auto c : cases)
        EXPECT_EQ(ColorHex::ToRRGGBBAA(c.color), c.text);
}

TEST(ColorHexTest, ReadsTheUnambiguousForms) {
    // Short forms double each digit, so the last 8 of F008 becomes 88, which is 136. Without alpha
    // digits the colour is opaque.
    const struct {
        const char* text;
        bool ok;
        engine::Color color;
    } cases[] = {
        {"FF4000FF", true, {1, 64 / 255.0f, 0, 1}},
        {"#ff4000", true, {1, 64 / 255.0f, 0, 1}},
        {"F00", true, {1, 0, 0, 1}},
        {"F008", true, {1, 0, 0, 136 / 255.0f}},
        {"", false, {}},
        {"GG0000FF", false, {}},
        {"FF4000F", false, {}},
        {"red", false, {}},
    };
    for (auto c : cases) {
        auto parsed = ColorHex::Parse(c.text);
        EXPECT_EQ(parsed.has_value(), c.ok) << c.text;
        if (c.ok && parsed) {
            EXPECT_EQ(*parsed, c.color) << c.text;
        }
    }
}

} // namespace
