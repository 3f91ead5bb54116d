#include "character/CharacterSingleParts.h"

#include "catalog/CustomLoader.h"
#include "character/Character.h"
#include "character/PartsSprite.h"

CharacterSingleParts::CharacterSingleParts(const CharacterSingleParts& other)
    : CharacterParts(other), customItemData(other.customItemData),
      partsSprites(other.partsSprites) {}

void CharacterSingleParts::RemapReferences(const engine::CloneMap& map) {
    CharacterParts::RemapReferences(map);
    for (auto& layer : partsSprites)
        layer = map.Map(layer);
}

void CharacterSingleParts::InitParts(Character* _char) {
    CharacterParts::InitParts(_char);
    for (auto& layer : partsSprites) {
        if (!layer)
            continue;
        layer->InitSprite();
        layer->SetSortingOrder(OrderLayer());
    }
}

void CharacterSingleParts::SetUserCharacterCustomItemData(UserCharacterCustomItemState& r) {
    userCharacterCustomItemState = &r;
    if (r.keys.empty())
        ResetParts(); // may put the default item back into the record
    if (r.keys.empty()) {
        customItemData = nullptr;
        ResetParts();
        return;
    }
    customItemData = CustomLoader::Instance().GetCustomItemData(r.partsType, r.keys[0]);
}

void CharacterSingleParts::UpdateParts() {
    UserCharacterCustomItemState& r = Record();
    if (r.keys.empty()) {
        customItemData = nullptr;
        ResetParts();
    }
    if (r.keys.empty()) {
        customItemData = nullptr;
        return;
    }
    // An item drawn by SelectItem whose key is the worn key stays drawn, even
    // one the catalogue does not know (the title's made-up dolls rely on it).
    if (customItemData == nullptr || customItemData->key != r.keys[0] || customItemData->isReset) {
        customItemData = CustomLoader::Instance().GetCustomItemData(partsType, r.keys[0]);
        // A key the catalogue does not know, or a take-off entry left in the
        // record, puts the part back to its default; the drawn item then
        // follows the record, so the default's extra layer is drawn too.
        if (customItemData == nullptr || customItemData->isReset) {
            ResetParts();
            customItemData = r.keys.empty()
                                 ? nullptr
                                 : CustomLoader::Instance().GetCustomItemData(partsType, r.keys[0]);
            if (customItemData && customItemData->isReset)
                customItemData = nullptr;
        }
    }
    ShowOnLayers(customItemData ? customItemData->sprite : std::string());
}

void CharacterSingleParts::SelectItem(const CustomItemData& item) {
    if (item.partsType != partsType)
        return;
    customItemData = &item;
    if (item.isReset)
        ResetParts();
    else
        ShowOnLayers(item.sprite);
}

void CharacterSingleParts::ChangeColor(CustomPartsType _pType, const engine::Color& color) {
    if (_pType != partsType)
        return;
    UserCharacterState::ChangeColor(Owner().userCharState, _pType, color);
    TintLayers(color);
}

void CharacterSingleParts::ResetParts() {
    UserCharacterState::ResetParts(Owner().userCharState, partsType);
    const UserCharacterCustomItemState& r = Record();
    const CustomItemData* item =
        r.keys.empty() ? nullptr : CustomLoader::Instance().GetCustomItemData(partsType, r.keys[0]);
    ShowOnLayers(item && !item->isReset ? item->sprite : std::string());
}

void CharacterSingleParts::ActiveParts(bool _bool) {
    for (auto& layer : partsSprites)
        if (layer)
            layer->ActiveSprite(_bool);
}

void CharacterSingleParts::ShowOnLayers(const std::string& path) {
    for (auto& layer : partsSprites)
        if (layer)
            layer->SetSprite(path);
}

void CharacterSingleParts::TintLayers(const engine::Color& color) {
    for (auto& layer : partsSprites)
        if (layer)
            layer->SetColor(color);
}
