#pragma once

#include "catalog/StudioSetting.h"

#include <vector>

// The process-wide access to the studio catalogue. The first use loads
// "Setting/StudioSetting"; the lists never change afterwards.
class StudioLoader {
public:
    static StudioLoader& Instance();

    const std::vector<std::unique_ptr<StudioItemData>>& GetStudioItemDatas() const;
    // The items of one object kind, in listing order. The answer is a scratch
    // list refilled by every call: use it before calling again.
    const std::vector<StudioItemData*>& GetStudioItemDatas(StudioObjectType type);
    // The tab's own list; empty for `count` or a value outside the enumeration.
    const std::vector<StudioItemData*>& GetStudioItemDatas(StudioMenuCategory category) const;
    StudioItemData* GetDefaultData(StudioObjectType type) const;
    StudioItemData* GetStudioItemData(std::string_view key) const;

    const StudioSetting& GetStudioSetting() const { return studioSetting; }
    void SetStudioSetting(StudioSetting value) { studioSetting = std::move(value); }
    void Load();

private:
    StudioLoader() = default;
    StudioSetting studioSetting;
    std::vector<StudioItemData*> tempStudioItemDatalist;
};
