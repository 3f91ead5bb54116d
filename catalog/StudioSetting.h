#pragma once

#include "catalog/StudioItemData.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The studio catalogue asset ("Setting/StudioSetting"): every placeable item
// in listing order and the items of each tab. Built from
// "Data/StudioItemData" at build time (LoadData) and read back at run time.
// The group lists point into the item list: the setting moves, never copies.
class StudioSetting {
public:
    StudioSetting();
    StudioSetting(StudioSetting&&) = default;
    StudioSetting& operator=(StudioSetting&&) = default;
    StudioSetting(const StudioSetting&) = delete;
    StudioSetting& operator=(const StudioSetting&) = delete;

    std::vector<StudioMenuInfo> studioMenuInfos;
    std::vector<StudioItemGroupData> studioItemGroupDatas;
    std::vector<std::unique_ptr<StudioItemData>> studioItemDatas;

    const StudioItemGroupData* GetStudioItemGroupData(StudioMenuCategory category) const;

    // Throws JsonReadError naming the record and the reason when the document
    // cannot be used (also when it holds no background).
    void LoadData(std::string_view itemDataText);
    // Items get "art/Studio/<menuCategory>/<key>" and "..._thum".
    void BindPictures(const std::function<bool(const std::string&)>& exists);

    std::string ToAssetJson() const;
    static StudioSetting FromAssetJson(std::string_view text);

private:
    void ResetGroups();
    void SortByOrder();
};
