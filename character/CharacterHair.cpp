/*
 * Loads the hair through the base class, then handles a record that yields no catalogue item by
 * changing the dye and clearing the extra layer. Tinting comes last so that it uses the final
 * colour.
 */
#include "character/CharacterHair.h"

#include "catalog/ColorLoader.h"
#include "character/Character.h"
#include "character/UserCharacterCustomItemState.h"

void CharacterHair::InitParts(Character* _char) {
    partsType = CustomPartsType::hair;
    CharacterSubSpriteParts::InitParts(_char);
}

void CharacterHair::SetUserCharacterCustomItemData(UserCharacterCustomItemState& r) {
    CharacterSubSpriteParts::SetUserCharacterCustomItemData(r);
    if (customItemData == nullptr) {
        // This changes the doll's own state, which r refers to when Character passes the record,
        // so the tint below picks up the new colour.
        UserCharacterState::ChangeColor(Owner().userCharState, CustomPartsType::hair,
                                        ColorLoader::Instance().GetColor(0));
        ShowExtra({});
    }
    TintLayers(r.color);
}
