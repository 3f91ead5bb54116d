/*
 * Draws a garment together with a second layer that carries the skin tone. The overrides let the
 * single-item base handle the garment and the doll's record first, then bring skinRdr in line with
 * the result. That layer is optional, so drawing calls test it first.
 */
#include "character/CharacterSkinColorParts.h"

#include "catalog/CustomRecords.h"
#include "character/PartsSprite.h"

CharacterSkinColorParts::CharacterSkinColorParts(const CharacterSkinColorParts& other)
    : CharacterSingleParts(other), skinRdr(other.skinRdr) {}

// The copy constructor takes over the source's reference; mapping it here lets a clone use its own
// layer.
void CharacterSkinColorParts::RemapReferences(const engine::CloneMap& map) {
    CharacterSingleParts::RemapReferences(map);
    skinRdr = map.Map(skinRdr);
}

void CharacterSkinColorParts::InitParts(Character* _char) {
    CharacterSingleParts::InitParts(_char);
    if (!skinRdr)
        return;
    skinRdr->InitSprite();
    skinRdr->SetSortingOrder(OrderLayer() + 1);
}

void CharacterSkinColorParts::UpdateParts() {
    CharacterSingleParts::UpdateParts();
    if (customItemData == nullptr)
        ResetParts();
    else
        ShowSkin(customItemData->subSprite);
}

void CharacterSkinColorParts::SelectItem(const CustomItemData& item) {
    CharacterSingleParts::SelectItem(item);
    if (item.partsType == partsType)
        ShowSkin(item.subSprite);
}

// The base ignores a colour meant for another part type, but the skin layer is re-tinted even
// then, since the change may be the skin's.
void CharacterSkinColorParts::ChangeColor(CustomPartsType _pType, const engine::Color& color) {
    CharacterSingleParts::ChangeColor(_pType, color);
    if (skinRdr)
        skinRdr->SetColor(SkinColor());
}

void CharacterSkinColorParts::ResetParts() {
    CharacterSingleParts::ResetParts();
    if (skinRdr)
        skinRdr->Reset();
}

void CharacterSkinColorParts::ActiveParts(bool _bool) {
    CharacterSingleParts::ActiveParts(_bool);
    if (skinRdr)
        skinRdr->ActiveSprite(_bool);
}

void CharacterSkinColorParts::ShowSkin(const std::string& path) {
    if (!skinRdr)
        return;
    skinRdr->SetSprite(path);
    skinRdr->SetColor(SkinColor());
}
