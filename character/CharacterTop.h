#pragma once

#include "character/CharacterSkinColorParts.h"

// The doll's top, with its skin-coloured layer.
class CharacterTop : public CharacterSkinColorParts {
    WENDLE_COMPONENT(CharacterTop)
public:
    void InitParts(Character* _char) override {
        partsType = CustomPartsType::top;
        CharacterSkinColorParts::InitParts(_char);
    }
};
