#pragma once

#include "character/CharacterSubSpriteParts.h"

// The doll's hair: the dyed hair in the main layers and the item's untinted
// shine (ribbons, ties) in the extra layer above it. A doll whose hair the
// catalogue cannot draw gets the first dye colour.
class CharacterHair : public CharacterSubSpriteParts {
    WENDLE_COMPONENT(CharacterHair)
public:
    void InitParts(Character* _char) override;
    void SetUserCharacterCustomItemData(UserCharacterCustomItemState& _uCusomItemData) override;
};
