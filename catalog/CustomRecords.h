#pragma once

#include "catalog/CatalogEnums.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

// The records of the dress-up catalogue. Pictures are resource paths of the
// shipped art (empty when the item has none); they are bound when the
// catalogue asset is built.

// How one part type is drawn on the doll and framed in the menus.
struct CustomPartsInfo {
    CustomPartsType partsType = CustomPartsType::none;
    int32_t orderLayer = 0;
    std::string subSpriteSuffix;
    engine::Vector2 thum_scale;
    engine::Vector2 thum_pos;
    bool isMultiParts = false;
    int32_t addSpriteOrder = 0;
};

// One item a doll can wear, identified by its part type and key.
struct CustomItemData {
    std::string key;
    CustomMenuCategory menuCategory = CustomMenuCategory::none;
    CustomPartsType partsType = CustomPartsType::none;
    std::string sprite;
    std::string subSprite;
    std::string thumSprite;
    int32_t order = 0;
    bool isDefault = false;
    Currency currency = Currency::none;
    bool isReset = false;
};

// The button picture of one dress-up menu.
struct CustomMenuInfo {
    CustomMenuCategory menuCategory = CustomMenuCategory::none;
    std::string icon;
};

// The items offered by one menu, in document order (references into the catalogue).
struct CustomItemMenuGroupData {
    CustomMenuCategory menuCategory = CustomMenuCategory::none;
    std::vector<const CustomItemData*> customItemDatas;

    void AddCustomItemData(const CustomItemData* _sIData) { customItemDatas.push_back(_sIData); }
    const CustomItemData* GetCustomItemData(std::string_view _key) const;
};

// The items of one part type, in document order (references into the catalogue).
struct CustomItemPartsTypeGroupData {
    CustomPartsType partsType = CustomPartsType::none;
    std::vector<const CustomItemData*> customItemDatas;

    void AddCustomItemData(const CustomItemData* _sIData) { customItemDatas.push_back(_sIData); }
    const CustomItemData* GetCustomItemData(std::string_view _key) const;
};
