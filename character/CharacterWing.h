#pragma once

#include "character/CharacterSingleParts.h"

// The doll's wings, drawn behind everything: one item, drawn as its part type's single-item layers.
class CharacterWing : public CharacterSingleParts {
    WENDLE_COMPONENT(CharacterWing)
public:
    void InitParts(Character* _char) override {
        partsType = CustomPartsType::wing;
        CharacterSingleParts::InitParts(_char);
    }
};
