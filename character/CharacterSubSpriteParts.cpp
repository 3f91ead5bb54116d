/*
 * Draws a single-item part with a second picture in an extra layer. The base picks the item and
 * updates the record and main layers, then the code here shows or clears the item's subSprite. No
 * tint is passed on to the extra layer.
 */
#include "character/CharacterSubSpriteParts.h"

#include "catalog/CustomRecords.h"
#include "character/PartsSprite.h"
#include "character/UserCharacterCustomItemState.h"

CharacterSubSpriteParts::CharacterSubSpriteParts(const CharacterSubSpriteParts& other)
    : CharacterSingleParts(other), skinRdr(other.skinRdr) {}

void CharacterSubSpriteParts::RemapReferences(const engine::CloneMap& map) {
    CharacterSingleParts::RemapReferences(map);
    skinRdr = map.Map(skinRdr);
}

void CharacterSubSpriteParts::InitParts(Character* _char) {
    CharacterSingleParts::InitParts(_char);
    if (!skinRdr)
        return;
    skinRdr->InitSprite();
    // Without part info the offset is 0, which gives the extra layer the same order as the main
    // ones.
    skinRdr->SetSortingOrder(OrderLayer() +
                             (customPartsInfo ? customPartsInfo->addSpriteOrder : 0));
}

// For a record with a key the base only looks the item up, so the extra picture changes here while
// the main layers wait for UpdateParts or SelectItem.
void CharacterSubSpriteParts::SetUserCharacterCustomItemData(UserCharacterCustomItemState& r) {
    CharacterSingleParts::SetUserCharacterCustomItemData(r);
    ShowExtra(customItemData ? customItemData->subSprite : std::string());
}

void CharacterSubSpriteParts::UpdateParts() {
    CharacterSingleParts::UpdateParts();
    // The extra layer follows the drawn item, so a default put back after a
    // take-off shows its second picture too.
    if (Record().keys.empty() || customItemData == nullptr || customItemData->isReset)
        ShowExtra({});
    else
        ShowExtra(customItemData->subSprite);
}

void CharacterSubSpriteParts::SelectItem(const CustomItemData& item) {
    CharacterSingleParts::SelectItem(item);
    if (item.partsType == partsType)
        ShowExtra(item.subSprite);
}

// The base may put a default item back on the main layers; its second picture is left for
// UpdateParts to draw.
void CharacterSubSpriteParts::ResetParts() {
    CharacterSingleParts::ResetParts();
    ShowExtra({});
}

void CharacterSubSpriteParts::ActiveParts(bool _bool) {
    CharacterSingleParts::ActiveParts(_bool);
    if (skinRdr)
        skinRdr->ActiveSprite(_bool);
}

void CharacterSubSpriteParts::ShowExtra(const std::string& path) {
    if (skinRdr)
        skinRdr->SetSprite(path);
}
