#pragma once

#include "character/CharacterSingleParts.h"

// The doll's body and head: fixed pictures that never change, tinted with
// the skin tone. Choosing a `skin` item picks the tone of its `order` in the
// skin colour table; a doll without a known skin item takes the first tone.
class CharacterSkin : public CharacterSingleParts {
    WENDLE_COMPONENT(CharacterSkin)
public:
    void InitParts(Character* _char) override;
    void SetUserCharacterCustomItemData(UserCharacterCustomItemState& _uCusomItemData) override;
    void UpdateParts() override;
    void SelectItem(const CustomItemData& _cItemData) override;
    void ChangeColor(CustomPartsType _pType, const engine::Color& color) override;
    void ResetParts() override;
};
