#pragma once

#include "character/CharacterSingleParts.h"

// The doll's mouth: one item, drawn as its part type's single-item layers.
class CharacterMouth : public CharacterSingleParts {
    WENDLE_COMPONENT(CharacterMouth)
public:
    void InitParts(Character* _char) override {
        partsType = CustomPartsType::mouth;
        CharacterSingleParts::InitParts(_char);
    }
};
