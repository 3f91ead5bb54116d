/*
 * The base call skips items of another part type, so the menu category test is what lets one
 * take-off entry reach both accessory renderers.
 */
#include "character/CharacterAccessory.h"

#include "catalog/CustomRecords.h"

void CharacterAccessory::SelectItem(const CustomItemData& item) {
    CharacterMultiParts::SelectItem(item);
    if (item.menuCategory == CustomMenuCategory::accessory && item.isReset)
        ResetParts();
}
