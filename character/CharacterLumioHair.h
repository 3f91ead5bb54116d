#pragma once

#include "character/CharacterSingleParts.h"

// The hair piece of the lumio collection, over the hair: one item, drawn as its part type's
// single-item layers.
class CharacterLumioHair : public CharacterSingleParts {
    WENDLE_COMPONENT(CharacterLumioHair)
public:
    void InitParts(Character* _char) override {
        partsType = CustomPartsType::lumio_hair;
        CharacterSingleParts::InitParts(_char);
    }
};
