#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Sliced pictures composed once per sprite and pixel size. On GL (Mesa's
// CPU rasteriser when headless) every quad costs its own set-up, and a
// framed cell drawn as nine pieces costs nine; composed, it costs one. The
// software renderer is bound by pixels, not quads, and draws the pieces.
// Only small pictures are composed (cells, buttons): a panel or a popup is a
// few quads among many and would keep up to a megabyte in the renderer, and
// a popup growing in composes a new size every frame of its tween.
constexpr int kMaxComposedPixels = 200 * 200;
struct SlicedPicture {
    std::weak_ptr<Sprite> sprite;
    int width = 0, height = 0;
    std::shared_ptr<RenderTexture> picture;
    uint64_t lastUse = 0;
};
constexpr size_t kSlicedPictures = 64;

std::vector<SlicedPicture>& SlicedPictures() {
    static std::vector<SlicedPicture> pictures;
    return pictures;
}

// The sliced sprite at w x h target pixels, composed when not kept yet;
// none when no picture can be made.
RenderTexture* ComposedSlice(const std::shared_ptr<Sprite>& sprite, Rect local, int w, int h,
                             Painter& painter) {
    static uint64_t uses = 0;
    auto& pictures = SlicedPictures();
    SlicedPicture* found = nullptr;
    for (auto& p : pictures)
        if (p.width == w && p.height == h && p.sprite.lock() == sprite) {
            found = &p;
            break;
        }
    if (found && found->picture && !found->picture->lost()) {
        found->lastUse = ++uses;
        return found->picture.get();
    }
    if (!found) {
        pictures.erase(std::remove_if(pictures.begin(), pictures.end(),
                                      [](const SlicedPicture& p) { return p.sprite.expired(); }),
                       pictures.end());
        if (pictures.size() >= kSlicedPictures)
            pictures.erase(std::min_element(pictures.begin(), pictures.end(),
                                            [](const SlicedPicture& a, const SlicedPicture& b) {
                                                return a.lastUse < b.lastUse;
                                            }));
        pictures.push_back({sprite, w, h, nullptr, 0});
        found = &pictures.back();
    }
    found->lastUse = ++uses;
    if (!found->picture || found->picture->lost())
        found->picture = RenderTexture::Create(w, h);
    SDL_Texture* handle = found->picture->Handle();
    if (handle == nullptr)
        return nullptr;
    float sx = w / local.width, sy = h / local.height;
    painter.DrawInto(
        handle, w, h, {sx, 0, 0, -sy, -local.x * sx, local.yMax() * sy}, [&](Painter& inner) {
            inner.DrawSliced(*sprite->texture(), sprite->textureRect(), sprite->border(), 1.0f,
                             local, Matrix2D{}, Color::White());
        });
    return found->picture.get();
}

} // namespace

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
        // An axis-aligned plain picture on GL: one quad of its composed picture.
        Matrix2D toTarget = painter.worldToTarget() * m;
        float pw = std::fabs(r.width * toTarget.a), ph = std::fabs(r.height * toTarget.d);
        if (RenderDevice::isGL() && !tex.premultiplied() && std::fabs(toTarget.b) < 1e-5f &&
            std::fabs(toTarget.c) < 1e-5f && pw >= 1 && ph >= 1 && pw * ph <= kMaxComposedPixels &&
            painter.IsVisible(painter.TargetBounds(r, m))) {
            int w = static_cast<int>(std::lround(pw)), h = static_cast<int>(std::lround(ph));
            if (RenderTexture* picture = ComposedSlice(spr, r, w, h, painter)) {
                // Copied pixel for pixel: its corner snapped to the target's
                // pixel grid (under half a pixel away), so it is not blurred.
                Rect b = painter.TargetBounds(r, m);
                float x0 = std::round(b.x), y0 = std::round(b.y);
                float lx0 = (x0 - toTarget.tx) / toTarget.a,
                      lx1 = (x0 + w - toTarget.tx) / toTarget.a;
                float ly0 = (y0 - toTarget.ty) / toTarget.d,
                      ly1 = (y0 + h - toTarget.ty) / toTarget.d;
                Rect snapped{std::min(lx0, lx1), std::min(ly0, ly1), std::fabs(lx1 - lx0),
                             std::fabs(ly1 - ly0)};
                painter.DrawTexture(*picture, {0, 0, float(w), float(h)}, snapped, m, drawColor());
                return;
            }
        }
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
