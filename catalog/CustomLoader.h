#pragma once

#include "catalog/CustomSetting.h"

#include <string_view>
#include <vector>

// The process-wide access to the dress-up catalogue. The first use loads
// "Setting/CustomSetting"; the catalogue never changes afterwards and every
// lookup answers references into it (none when nothing matches).
class CustomLoader {
public:
    static CustomLoader& Instance();

    const CustomMenuInfo* GetCustomMenuInfo(CustomMenuCategory _cMCtg) const;
    const std::vector<std::unique_ptr<CustomItemData>>& GetCustomItemDatas() const;
    // A menu's or part type's items; an empty list for `count`, `none` or a
    // value outside the enumeration.
    const std::vector<const CustomItemData*>& GetCustomItemDatas(CustomMenuCategory _mCtg) const;
    const std::vector<const CustomItemData*>& GetCustomItemDatas(CustomPartsType _pType) const;
    // Every item unlocked the given way, in document order.
    std::vector<const CustomItemData*> GetCustomItemDatas(Currency _currency) const;
    const CustomItemData* GetCustomItemData(CustomPartsType _cPartsType,
                                            std::string_view _key) const;
    const CustomPartsInfo* GetCustomPartsInfo(CustomPartsType _cPartsType) const;
    const CustomItemData* GetDefaultCustomItemData(CustomPartsType _cPartsType) const;
    // The part type named like the menu; `none` when no part type has that name.
    static CustomPartsType GetCustomPartsType(CustomMenuCategory _cMCtg);
    const CustomSetting& GetCustomSetting() const { return setting; }
    const std::string& GetPartsSprite() const { return setting.partsSprite; }
    const std::string& GetBaseRoundSprite() const { return setting.baseRoundSprite; }

    // Replaces the catalogue (tests and tools); the shipped one is loaded on first use.
    void SetCustomSetting(CustomSetting value);
    // Loads "Setting/CustomSetting" again; a missing or broken asset is
    // logged and leaves an empty catalogue.
    void Load();

private:
    CustomLoader() = default;
    CustomSetting setting;
};
