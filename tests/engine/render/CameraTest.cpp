#include "RenderTestScene.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/RenderTexture.h"

#include <filesystem>

using namespace engine;

namespace {

using CameraTest = RenderTestScene;

TEST_F(CameraTest, DrawsIntoARenderTargetThatReadsBackAndEncodesToPng) {
    // an off-screen camera, 40×20 pixels, green background, looking at a red sprite
    auto target = RenderTexture::Create(40, 20);
    auto* shotObject = GameObject::Create("ShotCamera");
    auto* shot = shotObject->AddComponent<Camera>();
    shot->SetTargetTexture(target);
    shot->SetOrthographicSize(0.5f); // 20 px a unit... 1 unit tall
    shot->SetBackgroundColor({0, 1, 0, 1});
    AddSprite("Red", kRed, nullptr, 10); // 0.1 units: 2 px on the target
    shot->Render();

    std::vector<uint8_t> png = target->EncodeToPng();
    ASSERT_FALSE(png.empty());
    auto decoded = PixelBuffer::DecodePng(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 40);
    EXPECT_EQ(decoded->height(), 20);
    EXPECT_TRUE(Near(decoded->At(20, 10), kRed));
    EXPECT_TRUE(Near(decoded->At(2, 2), kGreen));
}

// Pictures are drawn premultiplied by alpha, PNG files keep plain colours: a
// half see-through orange must come out orange, not dark brown.
TEST_F(CameraTest, ASeeThroughPictureKeepsItsColoursInItsPngFile) {
    auto target = RenderTexture::Create(40, 20);
    auto* shot = GameObject::Create("ShotCamera")->AddComponent<Camera>();
    shot->SetTargetTexture(target);
    shot->SetOrthographicSize(0.5f);
    shot->SetBackgroundColor({0, 0, 0, 0});
    constexpr Color32 kHalfOrange{255, 128, 0, 128};
    AddSprite("HalfOrange", kHalfOrange, nullptr, 10);
    shot->Render();

    auto encoded = PixelBuffer::DecodePng(target->EncodeToPng());
    std::filesystem::path file = std::filesystem::temp_directory_path() / "wendle-see-through.png";
    ASSERT_TRUE(target->SaveToFile(file));
    auto saved = PixelBuffer::LoadPng(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(encoded && saved);
    for (const PixelBuffer* png : {&*encoded, &*saved}) {
        EXPECT_TRUE(Near(png->At(20, 10), kHalfOrange, 4));
        EXPECT_EQ(png->At(2, 2).a, 0);
    }
}

TEST_F(CameraTest, TheCullingMaskHidesObjectLayersAndTheViewportLimitsTheDrawing) {
    auto* hidden = AddSprite("OnLayer3", kRed, nullptr, 100);
    hidden->gameObject().layer = 3;
    camera->SetCullingMask(~(1u << 3));
    camera->SetBackgroundColor({0, 0, 1, 1});
    EXPECT_TRUE(Near(Frame().At(50, 50), kBlue));
    // the camera only draws in its left half now: the right half is cleared black
    camera->SetCullingMask(~0u);
    camera->SetRect({0, 0, 0.5f, 1});
    PixelBuffer f = Frame();
    EXPECT_TRUE(Near(f.At(25, 50), kRed));
    EXPECT_TRUE(Near(f.At(75, 50), kBlack));
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    cameraObject->transform().SetLocalPosition({3, 4, 0});
    EXPECT_EQ(camera->WorldToScreenPoint({3, 4}), Vector2(50, 50));
    // y up in the world, down on the screen
    EXPECT_EQ(camera->WorldToScreenPoint({3.25f, 4.25f}), Vector2(75, 25));
    Vector2 back = camera->ScreenToWorldPoint({75, 25});
    EXPECT_NEAR(back.x, 3.25f, 1e-4);
    EXPECT_NEAR(back.y, 4.25f, 1e-4);
}

TEST_F(CameraTest, CamerasDrawInDepthOrder) {
    // a second camera of higher depth covering the right half draws over the first
    auto* over = GameObject::Create("Over")->AddComponent<Camera>();
    over->SetRect({0.5f, 0, 0.5f, 1});
    over->SetBackgroundColor({1, 1, 1, 1});
    over->SetDepth(1);
    camera->SetBackgroundColor({0, 0, 1, 1});
    PixelBuffer f = Frame();
    EXPECT_TRUE(Near(f.At(25, 50), kBlue));
    EXPECT_TRUE(Near(f.At(75, 50), kWhite));
    over->SetDepth(-1); // now the first camera covers it
    EXPECT_TRUE(Near(Frame().At(75, 50), kBlue));
}

} // namespace
