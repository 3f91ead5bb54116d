#pragma once

#include "character/CharacterSingleParts.h"

// The doll's eyes: one item, drawn as its part type's single-item layers.
class CharacterEye : public CharacterSingleParts {
    WENDLE_COMPONENT(CharacterEye)
public:
    void InitParts(Character* _char) override {
        partsType = CustomPartsType::eye;
        CharacterSingleParts::InitParts(_char);
    }
};
