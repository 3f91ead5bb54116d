/*
 * Builds the studio catalogue from its source document, writes it as an asset and reads that asset
 * back. At build time LoadData comes first, then BindPictures, then ToAssetJson; at run time
 * FromAssetJson rebuilds the same lists. studioItemDatas owns the items, while the groups hold
 * plain pointers to them. Both readers fill the two together and sort them at the end.
 */
#include "catalog/StudioSetting.h"

#include "catalog/JsonReader.h"

#include <algorithm>

namespace {
constexpr const char* kDocument = "Data/StudioItemData";

bool ByOrder(const StudioItemData* a, const StudioItemData* b) {
    return a->order < b->order;
}
} // namespace

StudioSetting::StudioSetting() {
    ResetGroups();
}

// Makes one empty group per tab, with the group's position equal to the tab's value. Both readers
// rely on this when they index the groups by menuCategory.
void StudioSetting::ResetGroups() {
    studioMenuInfos.assign(kStudioMenuCategoryCount, {});
    studioItemGroupDatas.assign(kStudioMenuCategoryCount, {});
    for (int i = 0; i < kStudioMenuCategoryCount; ++i) {
        studioMenuInfos[i].menuCategory = static_cast<StudioMenuCategory>(i);
        studioItemGroupDatas[i].menuCategory = static_cast<StudioMenuCategory>(i);
    }
}

const StudioItemGroupData*
StudioSetting::GetStudioItemGroupData(StudioMenuCategory category) const {
    for (const auto& g : studioItemGroupDatas)
        if (g.menuCategory == category)
            return &g;
    return nullptr;
}

void StudioSetting::SortByOrder() {
    // Equal orders keep document order (stable), so listings are repeatable.
    for (auto& g : studioItemGroupDatas)
        std::stable_sort(g.studioItemDatas.begin(), g.studioItemDatas.end(), ByOrder);
    // Sorting moves the owning pointers, not the items themselves, so the pointers in the groups
    // stay valid.
    std::stable_sort(studioItemDatas.begin(), studioItemDatas.end(),
                     [](const auto& a, const auto& b) { return ByOrder(a.get(), b.get()); });
}

void StudioSetting::LoadData(std::string_view itemDataText) {
    // The groups are emptied before the items they point to are destroyed.
    ResetGroups();
    studioItemDatas.clear();
    nlohmann::json doc = ParseJsonArray(itemDataText, kDocument);
    bool hasBackground = false;
    for (size_t i = 0; i < doc.size(); ++i) {
        JsonRecordReader r(doc[i], "StudioSetting.LoadData", kDocument, i);
        auto item = std::make_unique<StudioItemData>();
        item->key = r.Text("key");
        item->menuCategory = r.Enum<StudioMenuCategory>("menuCategory");
        item->type = r.Enum<StudioObjectType>("type");
        item->isDefault = r.Bool("isDefault");
        item->currency = r.Enum<Currency>("currency");
        item->order = r.Int("order");
        // The key is added to the position so that the messages below name the item as well.
        std::string where = r.Where() + " (\"" + item->key + "\")";
        // Checked once after all six reads, so a missing or mistyped member stops the whole load
        // instead of leaving a default value in the catalogue.
        if (r.problems() > 0)
            throw JsonReadError(where + ": every studio item needs all six members");
        // This also guards the index below: the groups run from 0 to 6, and count is 7.
        if (!IsRealStudioMenuCategory(item->menuCategory))
            throw JsonReadError(where + ": \"menuCategory\" count is not a tab");
        if (!IsRealStudioObjectType(item->type))
            throw JsonReadError(where + ": \"type\" count is not an object kind");
        hasBackground = hasBackground || item->type == StudioObjectType::bg;
        // The group takes its plain pointer first, because the next step moves the item out of
        // this variable.
        studioItemGroupDatas[static_cast<size_t>(item->menuCategory)].studioItemDatas.push_back(
            item.get());
        studioItemDatas.push_back(std::move(item));
    }
    // An empty list passes; the rule applies once there is at least one item.
    if (!doc.empty() && !hasBackground)
        throw JsonReadError(std::string(kDocument) + ": the studio needs at least one item of "
                                                     "type bg");
    SortByOrder();
}

// An item "sky" on the tab bg gets "art/Studio/bg/sky" and "art/Studio/bg/sky_thum". Each path is
// tested on its own, and one that does not exist is left empty. LoadData creates its items anew,
// so this has to run after it.
void StudioSetting::BindPictures(const std::function<bool(const std::string&)>& exists) {
    for (auto& item : studioItemDatas) {
        std::string base =
            "art/Studio/" + std::string(EnumName(item->menuCategory)) + "/" + item->key;
        item->sprite = exists(base) ? base : "";
        item->thum = exists(base + "_thum") ? base + "_thum" : "";
    }
}

std::string StudioSetting::ToAssetJson() const {
    // Starting from an explicit array makes an empty catalogue write [] and not null, which
    // FromAssetJson would refuse. The groups are not written, since they can be rebuilt from each
    // item's menuCategory.
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const auto& i : studioItemDatas)
        items.push_back({{"key", i->key},
                         {"menuCategory", EnumName(i->menuCategory)},
                         {"type", EnumName(i->type)},
                         {"sprite", i->sprite},
                         {"order", i->order},
                         {"isDefault", i->isDefault},
                         {"currency", EnumName(i->currency)},
                         {"thum", i->thum}});
    nlohmann::ordered_json j;
    j["studioItemDatas"] = std::move(items);
    return j.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
}

StudioSetting StudioSetting::FromAssetJson(std::string_view text) {
    // Parsing without exceptions lets broken text end in the JsonReadError below, the type
    // StudioLoader::Load catches.
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("studioItemDatas") ||
        !j["studioItemDatas"].is_array())
        throw JsonReadError("Setting/StudioSetting: not a studio catalogue");
    StudioSetting s;
    const auto& items = j["studioItemDatas"];
    for (size_t i = 0; i < items.size(); ++i) {
        JsonRecordReader r(items[i], "StudioLoader.Load", "Setting/StudioSetting", i);
        auto item = std::make_unique<StudioItemData>();
        item->key = r.Text("key");
        item->menuCategory = r.Enum<StudioMenuCategory>("menuCategory");
        item->type = r.Enum<StudioObjectType>("type");
        // Checked before the tab is used as an index, since the name "count" would lead one past
        // the last group.
        if (!IsRealStudioMenuCategory(item->menuCategory) || !IsRealStudioObjectType(item->type))
            throw JsonReadError(r.Where() + ": not a real tab or object kind");
        item->sprite = r.Text("sprite");
        item->order = r.Int("order");
        item->isDefault = r.Bool("isDefault");
        item->currency = r.Enum<Currency>("currency");
        item->thum = r.Text("thum");
        s.studioItemGroupDatas[static_cast<size_t>(item->menuCategory)].studioItemDatas.push_back(
            item.get());
        s.studioItemDatas.push_back(std::move(item));
    }
    s.SortByOrder();
    // The items live on the heap, so the group pointers remain valid when the setting is moved to
    // the caller.
    return s;
}
