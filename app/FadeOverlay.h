#pragma once

#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {
class Texture;
}

// The transition's full-screen cover. It draws a window-shaped sub-texture
// (a heart cut out of a pink field) scaled and moved by its material's
// parameters: a texture coordinate is the screen coordinate times
// ("_SubTexXRatio", "_SubTexYRatio") plus the first two of "_SubTexOffset".
// Open, the screen looks through the heart; covering, the heart shrinks and
// its window closes over the last stretch, so covered hides the scene
// completely. Outside the texture the field continues.
class FadeOverlay : public engine::Graphic {
    WENDLE_COMPONENT(FadeOverlay)
public:
    static constexpr engine::Color kFieldColor{0xf9 / 255.0f, 0xa8 / 255.0f, 0xc2 / 255.0f, 1};
    // The window starts closing at this x ratio and is shut at the covered value.
    static constexpr float kCloseFrom = 2.4f;
    static constexpr float kClosedAt = 3.39f;

    void Draw(engine::Painter& painter, engine::RectTransform& rect) override;
    // How far the window is shut (0 open … 1 shut) for an x ratio.
    static float Closing(float xRatio);
    // The window mask: the field's alpha at a texture coordinate (0..1, top-left).
    static float FieldAlpha(float u, float v);

private:
    static std::shared_ptr<engine::Texture> MaskTexture();
};
