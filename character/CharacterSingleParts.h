#pragma once

#include "character/CharacterParts.h"

#include <vector>

// A part type that shows one item at a time (hair, top, shoes...): every
// authored layer shows the drawn item's picture at the part type's sorting
// order, with the part's dye colour. A part left empty takes the part
// type's default item back when it is drawn.
class CharacterSingleParts : public CharacterParts {
public:
    CharacterSingleParts() = default;
    CharacterSingleParts(const CharacterSingleParts& other);

    const CustomItemData* customItemData = nullptr;
    std::vector<engine::Ref<PartsSprite>> partsSprites;

    void InitParts(Character* _char) override;
    void SetUserCharacterCustomItemData(UserCharacterCustomItemState& _uCusomItemData) override;
    void UpdateParts() override;
    void SelectItem(const CustomItemData& _cItemData) override;
    void ChangeColor(CustomPartsType _pType, const engine::Color& color) override;
    void ResetParts() override;
    void ActiveParts(bool _bool) override;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // Every main layer shows `path` (cleared when empty).
    void ShowOnLayers(const std::string& path);
    void TintLayers(const engine::Color& color);
};
