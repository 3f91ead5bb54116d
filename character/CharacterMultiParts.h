#pragma once

#include "character/CharacterParts.h"

#include <vector>

namespace engine {
class SortingGroup;
}

// A part type that wears any number of items at once (the accessories):
// each worn item gets its own layer under `spriteParentTr`, in wearing order
// (the first worn lowest), and the layers sort as one group at the part
// type's order. Layers are pooled: hidden and reused, never destroyed.
// Multi-item parts are never tinted.
class CharacterMultiParts : public CharacterParts {
public:
    CharacterMultiParts() = default;
    CharacterMultiParts(const CharacterMultiParts& other);

    engine::Ref<engine::GameObject> spriteParentTr;
    engine::Ref<engine::SortingGroup> sortingGroup;
    std::vector<engine::Ref<PartsSprite>> partsSpritePoolings;
    // The layer cloned for each new pooled layer (the doll's layer template).
    engine::Ref<PartsSprite> partsSpriteTemplate;

    void InitParts(Character* _char) override;
    void SelectItem(const CustomItemData& _cItemData) override;
    void UpdateParts() override;
    void ResetParts() override;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    PartsSprite* TakeLayer();
};
