#pragma once

#include "character/CharacterSkinColorParts.h"

// The doll's outfit of the lumio collection (its take-off entry also clears the lumio hair), with
// its skin-coloured layer.
class CharacterLumioOnePiece : public CharacterSkinColorParts {
    WENDLE_COMPONENT(CharacterLumioOnePiece)
public:
    void InitParts(Character* _char) override {
        partsType = CustomPartsType::lumio_onepiece;
        CharacterSkinColorParts::InitParts(_char);
    }
};
