/*
 * Checks FitWindow against a table of screen areas: it shrinks a wanted window to fit, keeps its
 * shape, never enlarges it and leaves it alone when the area is unknown.
 */
#include "engine/host/DisplayBackend.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(WindowFit, AWindowTallerThanTheScreenShrinksKeepingItsShape) {
    struct Case {
        std::string name;
        WindowSize area, fitted;
    };
    const WindowSize wanted{621, 1104};
    // With 984 of height, 621 * 984 / 1104 is 553.5 and 553 is expected; with 400 of width, 1104 *
    // 400 / 621 is 711.1, so 711.
    const Case cases[] = {
        {"a tall screen leaves it as asked", {1280, 1160}, {621, 1104}},
        {"a large screen never enlarges it", {3840, 2100}, {621, 1104}},
        {"exactly the asked size fits", {621, 1104}, {621, 1104}},
        {"1280x1024 less a title bar", {1280, 984}, {553, 984}},
        {"1920x1080 less a title bar", {1920, 1040}, {585, 1040}},
        {"a narrow area limits the width", {400, 2000}, {400, 711}},
        {"an unknown area leaves it as asked", {0, 0}, {621, 1104}},
    };
    for (const Case& c : cases) {
        WindowSize got = FitWindow(wanted, c.area);
        EXPECT_EQ(got.width, c.fitted.width) << c.name;
        EXPECT_EQ(got.height, c.fitted.height) << c.name;
        // never past the area it was fitted to
        if (c.area.width > 0 && c.area.height > 0) {
            EXPECT_LE(got.width, c.area.width) << c.name;
            EXPECT_LE(got.height, c.area.height) << c.name;
        }
    }
}

} // namespace
} // namespace engine
