#pragma once

#include "character/CharacterSkinColorParts.h"

// The doll's one-piece (a dress or overall; choosing one takes off the top, pants and coat), with
// its skin-coloured layer.
class CharacterOnePiece : public CharacterSkinColorParts {
    WENDLE_COMPONENT(CharacterOnePiece)
public:
    void InitParts(Character* _char) override {
        partsType = CustomPartsType::onepiece;
        CharacterSkinColorParts::InitParts(_char);
    }
};
