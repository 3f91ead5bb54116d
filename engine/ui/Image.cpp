#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (spr == sprite)
        return;
    spr = std::move(sprite);
    MarkChanged();
}

void Image::SetSprite(std::string_view resourcePath) {
    SetSprite(Resources::Load<Sprite>(resourcePath));
}

std::string Image::spriteName() const {
    return spr ? spr->name() : std::string();
}

void Image::SetType(ImageType t) {
    imageType = t;
    MarkChanged();
}
void Image::SetPreserveAspect(bool value) {
    keepAspect = value;
    MarkChanged();
}
void Image::SetFillAmount(float value) {
    value = Clamp01(value);
    if (fill != value) {
        fill = value;
        MarkChanged();
    }
}
void Image::SetFillMethod(FillMethod m) {
    method = m;
    MarkChanged();
}
void Image::SetFillOrigin(bool fromEnd) {
    fillFromEnd = fromEnd;
    MarkChanged();
}

void Image::SetNativeSize() {
    if (!spr)
        return;
    RectTransform& rt = rectTransform();
    rt.SetAnchors(rt.anchorMin(), rt.anchorMin());
    rt.SetSizeDelta(spr->canvasSize());
}

Vector2 Image::PreferredSize() const {
    return spr ? spr->canvasSize() : Graphic::PreferredSize();
}

Rect Image::DrawRect(const Rect& r) const {
    if (!keepAspect || !spr || imageType != ImageType::Simple)
        return r;
    Vector2 c = spr->canvasSize();
    float s = std::min(r.width / c.x, r.height / c.y);
    float w = c.x * s, h = c.y * s;
    return {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
}

void Image::Draw(Painter& painter, RectTransform& rt) {
    Rect r = DrawRect(rt.rect());
    Matrix2D m = transform().localToWorldMatrix();
    if (!spr || spr->texture() == nullptr) {
        painter.FillRect(r, m, drawColor());
        return;
    }
    TextureSource& tex = *spr->texture();
    Rect src = spr->textureRect();
    if (imageType == ImageType::Sliced) {
        // Borders at their pixel size in canvas units.
        painter.DrawSliced(tex, src, spr->border(), 1.0f, r, m, drawColor());
        return;
    }
    // The trimmed image's place inside the canvas, scaled to the rectangle.
    Vector2 canvas = spr->canvasSize();
    Rect trim = spr->trimRect();
    float sx = r.width / canvas.x, sy = r.height / canvas.y;
    Rect local{r.x + trim.x * sx, r.y + (canvas.y - trim.yMax()) * sy, trim.width * sx,
               trim.height * sy};
    if (imageType == ImageType::Filled && fill < 1) {
        if (method == FillMethod::Horizontal) {
            float cut = r.x + r.width * (fillFromEnd ? 1 - fill : fill);
            float x0 = fillFromEnd ? std::max(local.x, cut) : local.x;
            float x1 = fillFromEnd ? local.xMax() : std::min(local.xMax(), cut);
            if (x1 <= x0)
                return;
            float u0 = (x0 - local.x) / local.width, u1 = (x1 - local.x) / local.width;
            src = {src.x + src.width * u0, src.y, src.width * (u1 - u0), src.height};
            local = {x0, local.y, x1 - x0, local.height};
        } else {
            float cut = r.y + r.height * (fillFromEnd ? 1 - fill : fill);
            float y0 = fillFromEnd ? std::max(local.y, cut) : local.y;
            float y1 = fillFromEnd ? local.yMax() : std::min(local.yMax(), cut);
            if (y1 <= y0)
                return;
            // Texture rows run top-down, local y runs up.
            float v0 = (local.yMax() - y1) / local.height, v1 = (local.yMax() - y0) / local.height;
            src = {src.x, src.y + src.height * v0, src.width, src.height * (v1 - v0)};
            local = {local.x, y0, local.width, y1 - y0};
        }
    }
    painter.DrawTexture(tex, src, local, m, drawColor(), false, false, material().get());
}

bool Image::HitsLocalPoint(Vector2 local) const {
    Rect r = DrawRect(rectTransform().rect());
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

} // namespace engine
