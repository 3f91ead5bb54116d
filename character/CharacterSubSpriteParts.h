#pragma once

#include "character/CharacterSingleParts.h"

// A single-item part type with a second, untinted picture of each item in an
// extra layer at `orderLayer + addSpriteOrder`: the hair's shine over the
// hair, the coat's back panel behind the body. Shared by CharacterHair and
// CharacterCoat.
class CharacterSubSpriteParts : public CharacterSingleParts {
public:
    CharacterSubSpriteParts() = default;
    CharacterSubSpriteParts(const CharacterSubSpriteParts& other);

    engine::Ref<PartsSprite> skinRdr;

    void InitParts(Character* _char) override;
    void SetUserCharacterCustomItemData(UserCharacterCustomItemState& _uCusomItemData) override;
    void UpdateParts() override;
    void SelectItem(const CustomItemData& _cItemData) override;
    void ResetParts() override;
    void ActiveParts(bool _bool) override;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void ShowExtra(const std::string& path);
};
