#pragma once

#include "character/CharacterSingleParts.h"

// The doll's pants or skirt: one item, drawn as its part type's single-item layers.
class CharacterPant : public CharacterSingleParts {
    WENDLE_COMPONENT(CharacterPant)
public:
    void InitParts(Character* _char) override {
        partsType = CustomPartsType::pant;
        CharacterSingleParts::InitParts(_char);
    }
};
