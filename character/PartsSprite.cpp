/*
 * Wraps the sprite renderer of one doll layer and remembers the path of the picture it shows.
 * Changes go through Renderer(), which finds the renderer when it is not yet known, and do nothing
 * to the screen if there is none. The remembered path lets a repeated request return before any
 * loading, so it has to change together with the picture.
 */
#include "character/PartsSprite.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

PartsSprite::PartsSprite(const PartsSprite& other)
    : Component(other), isFixedSprite(other.isFixedSprite), spriteRdr(other.spriteRdr),
      path(other.path) {}

void PartsSprite::RemapReferences(const engine::CloneMap& map) {
    spriteRdr = map.Map(spriteRdr);
}

engine::SpriteRenderer* PartsSprite::Renderer() {
    if (!spriteRdr && IsAttached())
        spriteRdr = gameObject().GetComponent<engine::SpriteRenderer>();
    return spriteRdr.Get();
}

void PartsSprite::InitSprite() {
    // Looked up afresh even when a reference is already held, so the layer ends up with the
    // renderer on its own object.
    spriteRdr = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!spriteRdr)
        spriteRdr = gameObject().AddComponent<engine::SpriteRenderer>();
    // The fixed flag is tested only here; SetSprite and Reset change the picture of a fixed layer
    // too.
    if (!isFixedSprite)
        Reset();
}

void PartsSprite::ActiveSprite(bool _b) {
    if (gameObject().activeSelf() != _b)
        gameObject().SetActive(_b);
}

void PartsSprite::SetSortingOrder(int _order) {
    if (auto* r = Renderer())
        r->SetSortingOrder(_order);
}

void PartsSprite::SetSprite(std::string_view _resourcePath) {
    if (_resourcePath.empty()) {
        Reset();
        return;
    }
    // The same picture again: nothing to load (and a missing one is logged once).
    if (_resourcePath == path)
        return;
    path = std::string(_resourcePath);
    // Resources shares one picture (and one texture) between every layer
    // and every doll that shows it.
    if (auto* r = Renderer())
        r->SetSprite(engine::Resources::Load<engine::Sprite>(_resourcePath));
}

void PartsSprite::SetSprite(std::shared_ptr<engine::Sprite> _s) {
    // The name is read before the pointer is moved away below.
    path = _s ? _s->name() : std::string();
    if (auto* r = Renderer())
        r->SetSprite(std::move(_s));
}

void PartsSprite::SetColor(const engine::Color& _c) {
    if (auto* r = Renderer())
        r->SetColor(_c);
}

void PartsSprite::Reset() {
    // With the path left in place, asking for the same picture after a reset would return early
    // and show nothing.
    path.clear();
    if (auto* r = Renderer())
        r->SetSprite(std::shared_ptr<engine::Sprite>());
}

// The const queries read spriteRdr directly and do not search for it, so before a renderer is
// known they answer no picture, white and order 0.
bool PartsSprite::HasSprite() const {
    return spriteRdr && spriteRdr->sprite() != nullptr;
}

engine::Color PartsSprite::color() const {
    return spriteRdr ? spriteRdr->color() : engine::Color::White();
}

int PartsSprite::sortingOrder() const {
    return spriteRdr ? spriteRdr->sortingOrder() : 0;
}

bool PartsSprite::isShown() const {
    return IsAttached() && gameObject().activeInHierarchy() && HasSprite();
}
