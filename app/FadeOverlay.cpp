#include "app/FadeOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
constexpr int kMaskSize = 256;
// Where the heart sits in the texture and how big it is: it holds the whole
// open-state view (texture u 0.31..0.51, v 0.26..0.76) with room to spare.
constexpr float kHeartU = 0.41f, kHeartV = 0.50f, kHeartScaleU = 0.20f, kHeartScaleV = 0.42f;
} // namespace

float FadeOverlay::Closing(float xRatio) {
    return std::clamp((xRatio - kCloseFrom) / (kClosedAt - kCloseFrom), 0.0f, 1.0f);
}

float FadeOverlay::FieldAlpha(float u, float v) {
    // The heart curve (x² + y² − 1)³ − x²y³ ≤ 0, y up, around the heart's centre.
    float x = (u - kHeartU) / kHeartScaleU;
    float y = -(v - kHeartV) / kHeartScaleV + 0.15f;
    float a = x * x + y * y - 1;
    float f = a * a * a - x * x * y * y * y;
    // A soft edge a little wide, from inside (0) to outside (1).
    return std::clamp(f * 6.0f + 0.5f, 0.0f, 1.0f);
}

std::shared_ptr<Texture> FadeOverlay::MaskTexture() {
    static std::weak_ptr<Texture> cached;
    if (auto t = cached.lock())
        return t;
    PixelBuffer pixels(kMaskSize, kMaskSize);
    Color32 field = Color32::From(kFieldColor);
    for (int y = 0; y < kMaskSize; ++y)
        for (int x = 0; x < kMaskSize; ++x) {
            float alpha = FieldAlpha((x + 0.5f) / kMaskSize, (y + 0.5f) / kMaskSize);
            Color32 c = field;
            c.a = static_cast<uint8_t>(std::lround(alpha * 255));
            pixels.Set(x, y, c);
        }
    auto texture = Texture::FromPixels(pixels, "transition_heart");
    cached = texture;
    return texture;
}

void FadeOverlay::Draw(Painter& painter, RectTransform& rect) {
    const Matrix2D world = rect.transform().localToWorldMatrix();
    const Rect r = rect.rect();
    float xr = 1, yr = 1, ox = 0, oy = 0;
    if (const Material* m = material().get()) {
        xr = std::max(0.01f, m->GetFloat("_SubTexXRatio", 1));
        yr = std::max(0.01f, m->GetFloat("_SubTexYRatio", 1));
        Color offset = m->GetColor("_SubTexOffset", Color(0, 0, 0, 0));
        ox = offset.r;
        oy = offset.g;
    }
    // The texture's square on screen, in the rectangle's local space (y up;
    // texture v runs down from the top).
    float u0 = -ox / xr, u1 = (1 - ox) / xr;
    float v0 = -oy / yr, v1 = (1 - oy) / yr;
    Rect tex{r.x + u0 * r.width, r.yMax() - v1 * r.height, (u1 - u0) * r.width,
             (v1 - v0) * r.height};
    Color fieldColor = kFieldColor * color();
    // The field around the texture: left, right, and above/below it.
    auto band = [&](float x0, float y0, float x1, float y1, Color c) {
        x0 = std::max(x0, r.x);
        y0 = std::max(y0, r.y);
        x1 = std::min(x1, r.xMax());
        y1 = std::min(y1, r.yMax());
        if (x1 > x0 && y1 > y0)
            painter.FillRect({x0, y0, x1 - x0, y1 - y0}, world, c);
    };
    band(r.x, r.y, tex.x, r.yMax(), fieldColor);
    band(tex.xMax(), r.y, r.xMax(), r.yMax(), fieldColor);
    band(tex.x, tex.yMax(), tex.xMax(), r.yMax(), fieldColor);
    band(tex.x, r.y, tex.xMax(), tex.y, fieldColor);
    std::shared_ptr<Texture> mask = MaskTexture();
    painter.DrawTexture(
        *mask, {0, 0, static_cast<float>(mask->width()), static_cast<float>(mask->height())}, tex,
        world, color());
    float closing = Closing(xr);
    if (closing > 0) {
        Color shut = fieldColor;
        shut.a *= closing;
        band(tex.x, tex.y, tex.xMax(), tex.yMax(), shut);
    }
}
