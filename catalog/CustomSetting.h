#pragma once

#include "catalog/CustomRecords.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The dress-up catalogue asset ("Setting/CustomSetting"): every item, the
// drawing record of every part type, and the per-menu and per-part-type item
// lists. It is built from the shipped documents at build time (LoadData) and
// read back at run time (FromAssetJson). Read-only once built; the group
// lists point into the item list, so the setting moves but never copies.
class CustomSetting {
public:
    CustomSetting();
    CustomSetting(CustomSetting&&) = default;
    CustomSetting& operator=(CustomSetting&&) = default;
    CustomSetting(const CustomSetting&) = delete;
    CustomSetting& operator=(const CustomSetting&) = delete;

    std::vector<CustomMenuInfo> customMenuInfos;
    std::vector<CustomItemMenuGroupData> customItemMenuGroupDatas;
    std::vector<CustomItemPartsTypeGroupData> customItemPartsTypeGroupDatas;
    std::vector<std::unique_ptr<CustomItemData>> customItemDatas;
    std::vector<CustomPartsInfo> customPartsInfos;
    std::string partsSprite;
    std::string baseRoundSprite;

    const CustomItemMenuGroupData* GetCustomItemMenuGroupData(CustomMenuCategory _mCtg) const;
    const CustomItemPartsTypeGroupData*
    GetCustomItemPartsTypeGroupData(CustomPartsType _pType) const;
    const CustomPartsInfo* GetCustomPartsInfo(CustomPartsType _pType) const;

    // Builds the records from the texts of "Data/CustomPartsInfo" and
    // "Data/CustomItemData". Throws JsonReadError naming the document, the
    // record and the reason when a document cannot be used.
    void LoadData(std::string_view partsInfoText, std::string_view itemDataText);

    // Binds the pictures: `exists` tells whether a resource path has art.
    // Items get "art/Custom/<partsType>/<key>" (+ the part's suffix, + "_thum"),
    // menus "art/UI/MenuIcon/<menu>".
    void BindPictures(const std::function<bool(const std::string&)>& exists);

    // The built asset's JSON form and its reader (throws JsonReadError).
    std::string ToAssetJson() const;
    static CustomSetting FromAssetJson(std::string_view text);

private:
    void ResetGroups();
    void AddItem(std::unique_ptr<CustomItemData> item);
};
