#pragma once

#include "character/CharacterSkinColorParts.h"

// The doll's outfit of the christmas collection, with its skin-coloured layer.
class CharacterChristmasOnePiece : public CharacterSkinColorParts {
    WENDLE_COMPONENT(CharacterChristmasOnePiece)
public:
    void InitParts(Character* _char) override {
        partsType = CustomPartsType::christmas_onepiece;
        CharacterSkinColorParts::InitParts(_char);
    }
};
