/*
 * Holds the one dress-up catalogue in use and answers lookups by menu, part type, currency and
 * key. Lookups by menu or part type go through the groups the catalogue has already built, while
 * the currency lookup scans the items. Results point into the catalogue, so they end when Load or
 * SetCustomSetting replaces it.
 */
#include "catalog/CustomLoader.h"

#include "catalog/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {
// Gives the list lookups something lasting to refer to when there is no group.
const std::vector<const CustomItemData*>& EmptyList() {
    static const std::vector<const CustomItemData*> empty;
    return empty;
}
} // namespace

CustomLoader& CustomLoader::Instance() {
    static CustomLoader* instance = [] {
        auto* loader = new CustomLoader();
        loader->Load();
        return loader;
    }();
    return *instance;
}

void CustomLoader::Load() {
    // Emptied before reading, so a missing asset cannot leave the previous catalogue in place.
    setting = CustomSetting();
    const engine::TextAsset* asset = engine::Resources::LoadText("Setting/CustomSetting");
    if (!asset) {
        engine::Log::Error("[CustomLoader.Load] the dress-up catalogue is missing; it is empty");
        return;
    }
    try {
        setting = CustomSetting::FromAssetJson(asset->text);
    } catch (const JsonReadError& e) {
        engine::Log::Error("[CustomLoader.Load] the dress-up catalogue cannot be read: {}",
                           e.what());
        setting = CustomSetting();
    }
}

// Moving keeps the group pointers valid: the items live on the heap behind unique_ptr, so only
// their ownership changes hands, not their addresses.
void CustomLoader::SetCustomSetting(CustomSetting value) {
    setting = std::move(value);
}

const CustomMenuInfo* CustomLoader::GetCustomMenuInfo(CustomMenuCategory _cMCtg) const {
    for (const auto& m : setting.customMenuInfos)
        if (m.menuCategory == _cMCtg)
            return &m;
    return nullptr;
}

const std::vector<std::unique_ptr<CustomItemData>>& CustomLoader::GetCustomItemDatas() const {
    return setting.customItemDatas;
}

const std::vector<const CustomItemData*>&
CustomLoader::GetCustomItemDatas(CustomMenuCategory _mCtg) const {
    const CustomItemMenuGroupData* group = setting.GetCustomItemMenuGroupData(_mCtg);
    return group ? group->customItemDatas : EmptyList();
}

const std::vector<const CustomItemData*>&
CustomLoader::GetCustomItemDatas(CustomPartsType _pType) const {
    const CustomItemPartsTypeGroupData* group = setting.GetCustomItemPartsTypeGroupData(_pType);
    return group ? group->customItemDatas : EmptyList();
}

// No group exists by currency, so the list is built on each call and belongs to the caller; the
// items in it still belong to the catalogue.
std::vector<const CustomItemData*> CustomLoader::GetCustomItemDatas(Currency _currency) const {
    std::vector<const CustomItemData*> out;
    for (const auto& item : setting.customItemDatas)
        if (item->currency == _currency)
            out.push_back(item.get());
    return out;
}

const CustomItemData* CustomLoader::GetCustomItemData(CustomPartsType _cPartsType,
                                                      std::string_view _key) const {
    const CustomItemPartsTypeGroupData* group =
        setting.GetCustomItemPartsTypeGroupData(_cPartsType);
    return group ? group->GetCustomItemData(_key) : nullptr;
}

const CustomPartsInfo* CustomLoader::GetCustomPartsInfo(CustomPartsType _cPartsType) const {
    return setting.GetCustomPartsInfo(_cPartsType);
}

// If several items of a part type are marked as default, the first in document order wins. Null
// means that none is marked.
const CustomItemData* CustomLoader::GetDefaultCustomItemData(CustomPartsType _cPartsType) const {
    for (const CustomItemData* item : GetCustomItemDatas(_cPartsType))
        if (item->isDefault)
            return item;
    return nullptr;
}

// Matches by name because the numbers of the two enumerations drift apart: the wing menu is 12 but
// the wing part type is 13. The accessory menu has no part type of the same name and gives none,
// although its items have part types of their own.
CustomPartsType CustomLoader::GetCustomPartsType(CustomMenuCategory _cMCtg) {
    std::string_view name = EnumName(_cMCtg);
    if (name.empty())
        return CustomPartsType::none;
    return EnumFromName<CustomPartsType>(name).value_or(CustomPartsType::none);
}
