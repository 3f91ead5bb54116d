/*
 * Keeps a doll's body and head in the chosen skin tone. A skin item becomes a colour through its
 * order in the tone table; that colour is written to the doll's record and then put on the layers
 * as a tint. None of the overrides here reaches ShowOnLayers, so the pictures themselves are left
 * alone.
 */
#include "character/CharacterSkin.h"

#include "catalog/ColorLoader.h"
#include "catalog/CustomLoader.h"
#include "character/Character.h"
#include "character/UserCharacterCustomItemState.h"

void CharacterSkin::InitParts(Character* _char) {
    partsType = CustomPartsType::skin;
    CharacterSingleParts::InitParts(_char);
}

void CharacterSkin::SetUserCharacterCustomItemData(UserCharacterCustomItemState& r) {
    CharacterSingleParts::SetUserCharacterCustomItemData(r);
    if (r.keys.empty()) {
        ResetParts();
        return;
    }
    customItemData = CustomLoader::Instance().GetCustomItemData(CustomPartsType::skin, r.keys[0]);
    // A skin key the catalogue does not know is treated like an empty record.
    if (customItemData == nullptr)
        ResetParts();
    else
        SelectItem(*customItemData);
}

// Redraws from the stored colour alone, without looking up the worn key.
void CharacterSkin::UpdateParts() {
    TintLayers(Record().color);
}

void CharacterSkin::SelectItem(const CustomItemData& item) {
    if (item.partsType != CustomPartsType::skin)
        return;
    ChangeColor(CustomPartsType::skin, ColorLoader::Instance().GetSkinColor(item.order));
}

void CharacterSkin::ChangeColor(CustomPartsType _pType, const engine::Color& color) {
    if (_pType != CustomPartsType::skin)
        return;
    UserCharacterState::ChangeColor(Owner().userCharState, CustomPartsType::skin, color);
    TintLayers(color);
}

// Only the colour goes back to the first tone; an existing record keeps its keys, whereas the base
// version replaces them.
void CharacterSkin::ResetParts() {
    engine::Color first = ColorLoader::Instance().GetSkinColor(0);
    UserCharacterState::ChangeColor(Owner().userCharState, CustomPartsType::skin, first);
    TintLayers(first);
}
