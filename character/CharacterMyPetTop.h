#pragma once

#include "character/CharacterSkinColorParts.h"

// The doll's pet-themed top, with its skin-coloured layer.
class CharacterMyPetTop : public CharacterSkinColorParts {
    WENDLE_COMPONENT(CharacterMyPetTop)
public:
    void InitParts(Character* _char) override {
        partsType = CustomPartsType::mypet_top;
        CharacterSkinColorParts::InitParts(_char);
    }
};
