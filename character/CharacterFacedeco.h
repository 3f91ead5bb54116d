#pragma once

#include "character/CharacterSingleParts.h"

// The doll's face decoration (blush, freckles, stickers): one item, drawn as its part type's
// single-item layers.
class CharacterFacedeco : public CharacterSingleParts {
    WENDLE_COMPONENT(CharacterFacedeco)
public:
    void InitParts(Character* _char) override {
        partsType = CustomPartsType::facedeco;
        CharacterSingleParts::InitParts(_char);
    }
};
