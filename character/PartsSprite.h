#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
class SpriteRenderer;
} // namespace engine

// One drawing layer of a doll: the sprite renderer on the same object, the
// picture it shows (a shared catalogue picture, loaded by resource path) and
// its tint. A fixed layer (the skin's body and head) keeps its authored
// picture; only its tint changes.
class PartsSprite : public engine::Component {
    WENDLE_COMPONENT(PartsSprite)
public:
    PartsSprite() = default;
    PartsSprite(const PartsSprite& other);

    bool isFixedSprite = false;
    engine::Ref<engine::SpriteRenderer> spriteRdr;

    // Takes the sprite renderer of its own object; clears its picture unless
    // the layer is fixed.
    void InitSprite();
    void ActiveSprite(bool _b);
    void SetSortingOrder(int _order);
    // Shows the picture at a resource path ("art/Custom/hair/hair_01"); an
    // empty path clears the layer, a missing picture is logged and shows nothing.
    void SetSprite(std::string_view _resourcePath);
    void SetSprite(std::shared_ptr<engine::Sprite> _s);
    void SetColor(const engine::Color& _c);
    void Reset();

    // What the layer shows, for tests and tools.
    const std::string& spritePath() const { return path; }
    bool HasSprite() const;
    engine::Color color() const;
    int sortingOrder() const;
    bool isShown() const;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::SpriteRenderer* Renderer();
    std::string path;
};
