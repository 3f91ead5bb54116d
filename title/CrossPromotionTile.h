#pragma once

#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace engine {
class Image;
}

// The title's tile for another of our games: one of its pictures, chosen at
// random when the title starts; a tap opens the store page that belongs to
// the picture (the build's setting named beside it).
class CrossPromotionTile : public engine::Behaviour {
    WENDLE_COMPONENT(CrossPromotionTile)
public:
    struct Promotion {
        std::string picture;
        std::string pageName;
    };
    std::vector<Promotion> promotions;
    engine::Ref<engine::Image> picture;
    // The promotion shown; -1 before Start.
    int chosen = -1;

    void Start() override;
    void OnClick();
    void RemapReferences(const engine::CloneMap& map) override { picture = map.Map(picture); }
};
