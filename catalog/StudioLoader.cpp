/*
 * Holds the one studio catalogue of the process and answers lookups in it. The first call of
 * Instance loads it, and a failed load leaves an empty catalogue instead of stopping the program.
 * The pointers handed out belong to the catalogue, so Load or SetStudioSetting makes them invalid.
 */
#include "catalog/StudioLoader.h"

#include "catalog/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

StudioLoader& StudioLoader::Instance() {
    // The loader is never deleted, so it can still be used while other static objects are
    // destroyed at exit.
    static StudioLoader* instance = [] {
        auto* loader = new StudioLoader();
        loader->Load();
        return loader;
    }();
    return *instance;
}

void StudioLoader::Load() {
    // An empty setting still has one empty group per tab, so the lookups work after either failure
    // below.
    studioSetting = StudioSetting();
    tempStudioItemDatalist.clear();
    const engine::TextAsset* asset = engine::Resources::LoadText("Setting/StudioSetting");
    if (!asset) {
        engine::Log::Error("[StudioLoader.Load] the studio catalogue is missing; it is empty");
        return;
    }
    try {
        studioSetting = StudioSetting::FromAssetJson(asset->text);
    } catch (const JsonReadError& e) {
        engine::Log::Error("[StudioLoader.Load] the studio catalogue cannot be read: {}", e.what());
        studioSetting = StudioSetting();
    }
}

const std::vector<std::unique_ptr<StudioItemData>>& StudioLoader::GetStudioItemDatas() const {
    return studioSetting.studioItemDatas;
}

const std::vector<StudioItemData*>& StudioLoader::GetStudioItemDatas(StudioObjectType type) {
    tempStudioItemDatalist.clear();
    for (const auto& item : studioSetting.studioItemDatas)
        if (item->type == type)
            tempStudioItemDatalist.push_back(item.get());
    return tempStudioItemDatalist;
}

const std::vector<StudioItemData*>&
StudioLoader::GetStudioItemDatas(StudioMenuCategory category) const {
    // A reference needs a list that outlives the call, so a tab without a group gets this shared
    // empty one.
    static const std::vector<StudioItemData*> empty;
    const StudioItemGroupData* group = studioSetting.GetStudioItemGroupData(category);
    return group ? group->studioItemDatas : empty;
}

// When several items of the type are marked default, the first in listing order is taken; null
// when none is.
StudioItemData* StudioLoader::GetDefaultData(StudioObjectType type) const {
    for (const auto& item : studioSetting.studioItemDatas)
        if (item->type == type && item->isDefault)
            return item.get();
    return nullptr;
}

StudioItemData* StudioLoader::GetStudioItemData(std::string_view key) const {
    for (const auto& item : studioSetting.studioItemDatas)
        if (item->key == key)
            return item.get();
    return nullptr;
}
