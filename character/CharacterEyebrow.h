#pragma once

#include "character/CharacterSingleParts.h"

// The doll's eyebrows: one item, drawn as its part type's single-item layers.
class CharacterEyebrow : public CharacterSingleParts {
    WENDLE_COMPONENT(CharacterEyebrow)
public:
    void InitParts(Character* _char) override {
        partsType = CustomPartsType::eyebrow;
        CharacterSingleParts::InitParts(_char);
    }
};
