#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/GameTest.h"

#include <cstdlib>
#include <gtest/gtest.h>

// A 100×100 headless picture looked at by a camera that shows one world
// unit across (100 pixels a unit), and solid-colour sprites to put in it.
class RenderTestScene : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine::RenderDevice::EnsureHeadless(100, 100));
        engine::RenderSystem::Install();
        engine::RenderSystem::Invalidate();
        cameraObject = engine::GameObject::Create("Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(0.5f);
        camera->SetBackgroundColor(engine::Color::Black());
    }

    // A square sprite of `pixels` a side in one colour, pivot at its centre.
    static std::shared_ptr<engine::Sprite> Solid(engine::Color32 c, int pixels = 20) {
        engine::PixelBuffer p(pixels, pixels);
        for (int y = 0; y < pixels; ++y)
            for (int x = 0; x < pixels; ++x)
                p.Set(x, y, c);
        return engine::Sprite::Create(engine::Texture::FromPixels(p, "solid"),
                                      {0, 0, float(pixels), float(pixels)});
    }

    engine::SpriteRenderer* AddSprite(const char* name, engine::Color32 c,
                                      engine::GameObject* parent = nullptr, int pixels = 20) {
        auto* go = engine::GameObject::Create(name, parent);
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(Solid(c, pixels));
        return r;
    }

    engine::PixelBuffer Frame() {
        engine::FrameLoop::Step(1.0 / 60);
        auto pixels = engine::ReadScreenPixels();
        EXPECT_TRUE(pixels.has_value());
        return pixels ? *pixels : engine::PixelBuffer();
    }

    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};

// Channels equal within a few levels (GL and software blending differ by one).
inline ::testing::AssertionResult Near(engine::Color32 actual, engine::Color32 expected,
                                       int tolerance = 3) {
    return testing_support::PixelsNear(actual, expected, tolerance);
}

inline constexpr engine::Color32 kRed{255, 0, 0, 255};
inline constexpr engine::Color32 kGreen{0, 255, 0, 255};
inline constexpr engine::Color32 kBlue{0, 0, 255, 255};
inline constexpr engine::Color32 kBlack{0, 0, 0, 255};
inline constexpr engine::Color32 kWhite{255, 255, 255, 255};
