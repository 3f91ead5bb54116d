#pragma once

#include "character/CharacterSingleParts.h"

// The doll's shoes: one item, drawn as its part type's single-item layers.
class CharacterShoes : public CharacterSingleParts {
    WENDLE_COMPONENT(CharacterShoes)
public:
    void InitParts(Character* _char) override {
        partsType = CustomPartsType::shoes;
        CharacterSingleParts::InitParts(_char);
    }
};
