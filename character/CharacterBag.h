#pragma once

#include "character/CharacterSingleParts.h"

// The doll's bag: one item, drawn as its part type's single-item layers.
class CharacterBag : public CharacterSingleParts {
    WENDLE_COMPONENT(CharacterBag)
public:
    void InitParts(Character* _char) override {
        partsType = CustomPartsType::bag;
        CharacterSingleParts::InitParts(_char);
    }
};
