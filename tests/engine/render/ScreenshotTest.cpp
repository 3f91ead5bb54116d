/*
 * Checks that SaveScreenshot writes the device's picture to a PNG of the same size and colour, and
 * that a path it cannot write gives false and a logged error.
 */
#include "engine/render/Screenshot.h"
#include "engine/render/RenderDevice.h"
#include "support/EngineTest.h"

#include <SDL.h>

using namespace engine;

namespace {

class ScreenshotTest : public testing_support::EngineTest {};

TEST_F(ScreenshotTest, SavesThePictureAsAPngOfThePictureSize) {
    ASSERT_TRUE(RenderDevice::EnsureHeadless(64, 96));
    // paint the picture a known colour, as a frame would
    SDL_SetRenderTarget(RenderDevice::renderer(), RenderDevice::screenTarget());
    SDL_SetRenderDrawColor(RenderDevice::renderer(), 20, 140, 220, 255);
    SDL_RenderClear(RenderDevice::renderer());

    testing_support::TempDir dir;
    // Nothing here creates shots, so the save has to make the missing folder itself.
    auto file = dir.path() / "shots" / "a.png";
    ASSERT_TRUE(SaveScreenshot(file));
    auto decoded = PixelBuffer::LoadPng(file);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 64);
    EXPECT_EQ(decoded->height(), 96);
    // Row 90 exists only if the height is 96, so swapped sides would show here too.
    EXPECT_EQ(decoded->At(10, 90), (Color32{20, 140, 220, 255}));
}

TEST_F(ScreenshotTest, AnUnwritablePathFailsWithAMessage) {
    ASSERT_TRUE(RenderDevice::EnsureHeadless(64, 96));
    EXPECT_FALSE(SaveScreenshot("/proc/no/such/place.png"));
    EXPECT_TRUE(LoggedError("place.png"));
}

} // namespace
