/*
 * Checks that one opened font face serves all requested sizes, by comparing the count of opened
 * faces before and after asking for several sizes and by measuring text at each.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Font, OneFacePerFileServesEverySize) {
    const char* family = Font::kDefaultFamily;
    // This first request opens the face if need be, so the count taken next already includes it.
    ASSERT_NE(Font::Get(family, 20), nullptr);
    const int opened = Font::OpenedFaces();
    // Sizes asked in any order: the same face, measuring at the size asked.
    struct Case {
        int size;
        int expectedHeightAtLeast, expectedHeightAtMost;
    };
    // Sizes go up and down, and 12 comes back after larger ones, so a size left over from an
    // earlier request would break the height bounds.
    const Case cases[] = {{12, 12, 24}, {96, 96, 180}, {40, 40, 80}, {12, 12, 24}, {512, 512, 960}};
    int previousWidth = -1, previousSize = 0;
    for (const Case& c : cases) {
        TTF_Font* font = Font::Get(family, c.size);
        ASSERT_NE(font, nullptr) << c.size;
        EXPECT_GE(TTF_FontHeight(font), c.expectedHeightAtLeast) << c.size;
        EXPECT_LE(TTF_FontHeight(font), c.expectedHeightAtMost) << c.size;
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(font, "Wendle あ", &w, &h), 0);
        // Width must change in the same direction as size: 12 to 96 must widen, 96 to 40 must not.
        // The first case has no predecessor, marked by -1.
        if (previousWidth >= 0 && c.size != previousSize) {
            EXPECT_EQ(w > previousWidth, c.size > previousSize) << c.size;
        }
        previousWidth = w;
        previousSize = c.size;
    }
    EXPECT_EQ(Font::OpenedFaces(), opened) << "a size must not open the file again";
    // a size outside 1..512 is clamped, not opened anew
    EXPECT_EQ(Font::Get(family, 4000), Font::Get(family, 512));
    EXPECT_EQ(Font::OpenedFaces(), opened);
}

} // namespace
} // namespace engine
