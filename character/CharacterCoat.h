#pragma once

#include "character/CharacterSubSpriteParts.h"

// The doll's coat: the front in the main layers, the back panel, hood or
// cape in the extra layer behind the body. Its dye colour is never reset.
class CharacterCoat : public CharacterSubSpriteParts {
    WENDLE_COMPONENT(CharacterCoat)
public:
    void InitParts(Character* _char) override {
        partsType = CustomPartsType::coat;
        CharacterSubSpriteParts::InitParts(_char);
    }
};
