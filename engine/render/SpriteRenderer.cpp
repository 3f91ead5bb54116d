/*
 * Hands a sprite to the painter with its transform, tint and flips. Setters ignore an equal value
 * and otherwise call MarkChanged. Draw and DrawAhead pass the same source rectangle, bounds and
 * matrix, so a picture is asked ahead for the place where it would be drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace engine {

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (spr == sprite)
        return;
    spr = std::move(sprite);
    MarkChanged();
}

void SpriteRenderer::SetSprite(std::string_view resourcePath) {
    SetSprite(Resources::Load<Sprite>(resourcePath));
}

void SpriteRenderer::SetColor(Color c) {
    if (tint == c)
        return;
    tint = c;
    MarkChanged();
}

void SpriteRenderer::SetFlipX(bool value) {
    if (flipH == value)
        return;
    flipH = value;
    MarkChanged();
}

void SpriteRenderer::SetFlipY(bool value) {
    if (flipV == value)
        return;
    flipV = value;
    MarkChanged();
}

std::string SpriteRenderer::spriteName() const {
    return spr ? spr->name() : std::string();
}

Rect SpriteRenderer::LocalBounds() const {
    if (!spr)
        return {};
    // A sprite spanning x from -0.8 to 0.2 spans -0.2 to 0.8 once flipped: the new left edge is
    // the old right edge negated.
    Rect r = spr->LocalImageRect();
    // A flip mirrors about the pivot.
    if (flipH)
        r.x = -r.xMax();
    if (flipV)
        r.y = -r.yMax();
    return r;
}

void SpriteRenderer::Draw(Painter& painter) {
    if (!spr || spr->texture() == nullptr)
        return;
    // LocalBounds has mirrored the rectangle's place only, so the flip flags go along for the
    // image itself.
    painter.DrawTexture(*spr->texture(), spr->textureRect(), LocalBounds(),
                        transform().localToWorldMatrix(), tint, flipH, flipV, material().get());
}

void SpriteRenderer::DrawAhead(Painter& painter) {
    if (!spr || spr->texture() == nullptr)
        return;
    painter.DecodeAhead(*spr->texture(), spr->textureRect(), LocalBounds(),
                        transform().localToWorldMatrix(), tint.a);
}

} // namespace engine
