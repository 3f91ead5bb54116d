#pragma once

#include "character/CharacterSingleParts.h"

// A garment that shows skin (arms below the sleeves, hands): the item's
// second picture, drawn in white and greys, sits in an extra layer just
// above the garment (`orderLayer + 1`) tinted with the doll's skin tone, and
// is re-tinted whenever any colour of the doll changes, so a new skin tone
// reaches every garment in the same call. The garment's own dye never
// reaches that layer. Shared by the top and the four one-piece-like parts.
class CharacterSkinColorParts : public CharacterSingleParts {
public:
    CharacterSkinColorParts() = default;
    CharacterSkinColorParts(const CharacterSkinColorParts& other);

    engine::Ref<PartsSprite> skinRdr;

    void InitParts(Character* _char) override;
    void UpdateParts() override;
    void SelectItem(const CustomItemData& _cItemData) override;
    void ChangeColor(CustomPartsType _pType, const engine::Color& color) override;
    void ResetParts() override;
    void ActiveParts(bool _bool) override;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowSkin(const std::string& path);
};
