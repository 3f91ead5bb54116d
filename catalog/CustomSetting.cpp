/*
 * Builds the dress-up catalogue by one of two routes. At build time LoadData reads the source
 * documents, BindPictures fills in the picture paths, and ToAssetJson writes the result; in the
 * game FromAssetJson reads that asset back. Both routes pass their items through AddItem, which
 * owns each item once and lists it in a menu group and a part type group. The groups are not
 * written to the asset, as they follow from the items. BindPictures has to come after LoadData,
 * which replaces the items whose paths it fills.
 */
#include "catalog/CustomSetting.h"

#include "catalog/JsonReader.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kPartsInfoDocument = "Data/CustomPartsInfo";
constexpr const char* kItemDocument = "Data/CustomItemData";
constexpr const char* kAsset = "Setting/CustomSetting";

// An absent or empty member quietly gives (0, 0), while text that cannot be parsed gives the same
// with a log line. "1.5,2" reads as x 1.5 and y 2.
engine::Vector2 ReadVector2Text(JsonRecordReader& r, const char* key) {
    engine::Vector2 v;
    if (!r.Has(key))
        return v;
    std::string text = r.Text(key);
    if (text.empty())
        return v;
    if (!ParseVector2Text(text, v.x, v.y)) {
        engine::Log::Error("[CustomSetting.LoadData] {}: \"{}\" holds \"{}\", not two numbers "
                           "separated by \",\"; it reads as (0, 0)",
                           r.Where(), key, text);
        // Clears both numbers, so that one written before the parse failed cannot remain as half a
        // vector.
        v = {};
    }
    return v;
}

// Returns a pointer into the list, which holds until the list is changed. Among several matches
// the first wins.
template <class T>
const T* FirstOf(const std::vector<T>& list, auto pred) {
    for (const T& e : list)
        if (pred(e))
            return &e;
    return nullptr;
}

// A linear search by exact key. Keys are not checked for duplicates on loading, so the earliest
// item with the key is the one found.
const CustomItemData* FindKey(const std::vector<const CustomItemData*>& list,
                              std::string_view key) {
    for (const CustomItemData* item : list)
        if (item->key == key)
            return item;
    return nullptr;
}

} // namespace

const CustomItemData* CustomItemMenuGroupData::GetCustomItemData(std::string_view _key) const {
    return FindKey(customItemDatas, _key);
}

const CustomItemData* CustomItemPartsTypeGroupData::GetCustomItemData(std::string_view _key) const {
    return FindKey(customItemDatas, _key);
}

// The groups must exist from the start, because AddItem indexes them without checking that they
// are there.
CustomSetting::CustomSetting() {
    ResetGroups();
}

// Makes one empty entry for each real menu and part type, placed so that its position equals its
// enumeration value: the hair menu is entry 1. AddItem and FromAssetJson index by that value, so
// the entries must not be reordered. The values count and none get no entry. Menu icons are
// cleared as well.
void CustomSetting::ResetGroups() {
    customMenuInfos.assign(kCustomMenuCategoryCount, {});
    customItemMenuGroupDatas.assign(kCustomMenuCategoryCount, {});
    for (int i = 0; i < kCustomMenuCategoryCount; ++i) {
        customMenuInfos[i].menuCategory = static_cast<CustomMenuCategory>(i);
        customItemMenuGroupDatas[i].menuCategory = static_cast<CustomMenuCategory>(i);
    }
    customItemPartsTypeGroupDatas.assign(kCustomPartsTypeCount, {});
    for (int i = 0; i < kCustomPartsTypeCount; ++i)
        customItemPartsTypeGroupDatas[i].partsType = static_cast<CustomPartsType>(i);
}

const CustomItemMenuGroupData*
CustomSetting::GetCustomItemMenuGroupData(CustomMenuCategory _mCtg) const {
    // Compares the stored value instead of indexing, so count, none or a number outside the
    // enumeration gives null rather than a read past the end.
    return FirstOf(customItemMenuGroupDatas, [&](auto& g) { return g.menuCategory == _mCtg; });
}

const CustomItemPartsTypeGroupData*
CustomSetting::GetCustomItemPartsTypeGroupData(CustomPartsType _pType) const {
    return FirstOf(customItemPartsTypeGroupDatas, [&](auto& g) { return g.partsType == _pType; });
}

// Part type records stand in document order, not at their enumeration value, so they have to be
// searched. Null means that the part type has no record.
const CustomPartsInfo* CustomSetting::GetCustomPartsInfo(CustomPartsType _pType) const {
    return FirstOf(customPartsInfos, [&](auto& p) { return p.partsType == _pType; });
}

// The menu and part type must already be checked as real, since both are used directly as indexes;
// count would be one past the end.
void CustomSetting::AddItem(std::unique_ptr<CustomItemData> item) {
    // Taken before the move, as item is empty afterwards. The groups may keep this pointer because
    // the item stays at its heap address when customItemDatas grows.
    const CustomItemData* raw = item.get();
    customItemMenuGroupDatas[static_cast<size_t>(raw->menuCategory)].AddCustomItemData(raw);
    customItemPartsTypeGroupDatas[static_cast<size_t>(raw->partsType)].AddCustomItemData(raw);
    customItemDatas.push_back(std::move(item));
}

// Replaces the whole catalogue. A bad record throws midway and leaves what was read so far, so
// after a throw the object should be discarded or loaded again.
void CustomSetting::LoadData(std::string_view partsInfoText, std::string_view itemDataText) {
    customPartsInfos.clear();
    customItemDatas.clear();
    // The groups still point at the items just destroyed, so they must be rebuilt before anything
    // reads them.
    ResetGroups();

    // Part type records are read before the items, because each item is checked against them.
    nlohmann::json infos = ParseJsonArray(partsInfoText, kPartsInfoDocument);
    for (size_t i = 0; i < infos.size(); ++i) {
        JsonRecordReader r(infos[i], "CustomSetting.LoadData", kPartsInfoDocument, i);
        CustomPartsInfo info;
        info.partsType = r.Enum<CustomPartsType>("partsType");
        // The name table also knows "count" and "none", so a name that reads well can still be
        // unusable here.
        if (!IsRealPartsType(info.partsType))
            throw JsonReadError(r.Where() + ": \"partsType\" " +
                                std::string(EnumName(info.partsType)) + " is not a part type");
        info.subSpriteSuffix = r.Text("subSpriteSuffix");
        info.orderLayer = r.Int("orderLayer");
        info.addSpriteOrder = r.Int("addSpriteOrder");
        info.thum_scale = ReadVector2Text(r, "thum_scale");
        info.thum_pos = ReadVector2Text(r, "thum_pos");
        info.isMultiParts = r.Bool("isMultiParts");
        customPartsInfos.push_back(info);
    }

    nlohmann::json items = ParseJsonArray(itemDataText, kItemDocument);
    for (size_t i = 0; i < items.size(); ++i) {
        JsonRecordReader r(items[i], "CustomSetting.LoadData", kItemDocument, i);
        auto item = std::make_unique<CustomItemData>();
        item->key = r.Text("key");
        item->menuCategory = r.Enum<CustomMenuCategory>("menuCategory");
        item->partsType = r.Enum<CustomPartsType>("partsType");
        item->isDefault = r.Bool("isDefault");
        item->isReset = r.Bool("isReset");
        item->order = r.Int("order");
        item->currency = r.Enum<Currency>("currency");
        // Built ahead of the checks so that an error names the item's key as well as its record.
        std::string where = r.Where() + " (\"" + item->key + "\")";
        if (!IsRealMenuCategory(item->menuCategory))
            throw JsonReadError(where + ": \"menuCategory\" " +
                                std::string(EnumName(item->menuCategory)) + " is not a menu");
        if (!IsRealPartsType(item->partsType))
            throw JsonReadError(where + ": \"partsType\" " +
                                std::string(EnumName(item->partsType)) + " is not a part type");
        // An item without a part type record would have no layer or thumbnail framing to be drawn
        // with, so the document is refused.
        if (!GetCustomPartsInfo(item->partsType))
            throw JsonReadError(where + ": the part type " +
                                std::string(EnumName(item->partsType)) + " has no record in " +
                                kPartsInfoDocument);
        // After this call item is empty; its fields must not be used any more.
        AddItem(std::move(item));
    }
}

// Derives the paths from names and keeps those that exist() accepts, leaving the others empty. For
// a hair item with key "h01" and the suffix "_back" the candidates are "art/Custom/hair/h01",
// "art/Custom/hair/h01_back" and "art/Custom/hair/h01_thum". Part type and menu names are
// therefore also folder and file names.
void CustomSetting::BindPictures(const std::function<bool(const std::string&)>& exists) {
    auto bind = [&](const std::string& path) { return exists(path) ? path : std::string(); };
    for (auto& item : customItemDatas) {
        std::string base = "art/Custom/" + std::string(EnumName(item->partsType)) + "/" + item->key;
        item->sprite = bind(base);
        const CustomPartsInfo* info = GetCustomPartsInfo(item->partsType);
        // Without a suffix the path would equal the main picture's, and the same picture would be
        // bound twice, so the second one stays empty.
        item->subSprite =
            info && !info->subSpriteSuffix.empty() ? bind(base + info->subSpriteSuffix) : "";
        item->thumSprite = bind(base + "_thum");
    }
    for (auto& menu : customMenuInfos)
        menu.icon = bind("art/UI/MenuIcon/" + std::string(EnumName(menu.menuCategory)));
    partsSprite = bind("art/Custom/parts_sprite");
    baseRoundSprite = bind("art/UI/Custom/base_round");
}

// Enumerations are written by name, so the asset does not depend on their numbers. The member
// names must match those FromAssetJson asks for, and the ordered JSON type keeps members in the
// order written here.
std::string CustomSetting::ToAssetJson() const {
    using ordered_json = nlohmann::ordered_json;
    ordered_json j;
    ordered_json infos = ordered_json::array();
    // A braced pair of numbers, as for thum_scale, becomes a two-element array, which is the form
    // the reader expects; it differs from the comma-separated text in the source document.
    for (const auto& p : customPartsInfos)
        infos.push_back({{"partsType", EnumName(p.partsType)},
                         {"orderLayer", p.orderLayer},
                         {"subSpriteSuffix", p.subSpriteSuffix},
                         {"thum_scale", {p.thum_scale.x, p.thum_scale.y}},
                         {"thum_pos", {p.thum_pos.x, p.thum_pos.y}},
                         {"isMultiParts", p.isMultiParts},
                         {"addSpriteOrder", p.addSpriteOrder}});
    ordered_json items = ordered_json::array();
    for (const auto& i : customItemDatas)
        items.push_back({{"key", i->key},
                         {"menuCategory", EnumName(i->menuCategory)},
                         {"partsType", EnumName(i->partsType)},
                         {"sprite", i->sprite},
                         {"subSprite", i->subSprite},
                         {"thumSprite", i->thumSprite},
                         {"order", i->order},
                         {"isDefault", i->isDefault},
                         {"currency", EnumName(i->currency)},
                         {"isReset", i->isReset}});
    ordered_json menus = ordered_json::array();
    for (const auto& m : customMenuInfos)
        menus.push_back({{"menuCategory", EnumName(m.menuCategory)}, {"icon", m.icon}});
    j["customPartsInfos"] = std::move(infos);
    j["customItemDatas"] = std::move(items);
    j["customMenuInfos"] = std::move(menus);
    j["partsSprite"] = partsSprite;
    j["baseRoundSprite"] = baseRoundSprite;
    // Invalid UTF-8 in a text is written as the replacement character; the default handler would
    // throw instead.
    return j.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
}

// Throws when the text is not an object or a record has an unreal part type or menu, but is
// lenient elsewhere: a missing array counts as empty. The result is built in a local object, so a
// throw leaves the caller's catalogue untouched.
CustomSetting CustomSetting::FromAssetJson(std::string_view text) {
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object())
        throw JsonReadError(std::string(kAsset) + ": not a JSON object");
    CustomSetting s;
    // Returns a reference into j, or to one lasting empty array, so no records are copied and the
    // result holds as long as j does.
    auto array = [&](const char* key) -> const nlohmann::json& {
        static const nlohmann::json empty = nlohmann::json::array();
        auto it = j.find(key);
        return it != j.end() && it->is_array() ? *it : empty;
    };
    // Anything but an array of two numbers leaves the default vector, and the asset is still
    // accepted.
    auto vec2 = [](JsonRecordReader& r, const nlohmann::json& rec, const char* key) {
        engine::Vector2 v;
        auto it = rec.find(key);
        if (it != rec.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() &&
            (*it)[1].is_number())
            v = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        else
            r.Float(key); // logs the miss
        return v;
    };
    const auto& infos = array("customPartsInfos");
    for (size_t i = 0; i < infos.size(); ++i) {
        JsonRecordReader r(infos[i], "CustomLoader.Load", kAsset, i);
        CustomPartsInfo p;
        p.partsType = r.Enum<CustomPartsType>("partsType");
        if (!IsRealPartsType(p.partsType))
            throw JsonReadError(r.Where() + ": not a part type");
        p.orderLayer = r.Int("orderLayer");
        p.subSpriteSuffix = r.Text("subSpriteSuffix");
        p.thum_scale = vec2(r, infos[i], "thum_scale");
        p.thum_pos = vec2(r, infos[i], "thum_pos");
        p.isMultiParts = r.Bool("isMultiParts");
        p.addSpriteOrder = r.Int("addSpriteOrder");
        s.customPartsInfos.push_back(p);
    }
    const auto& items = array("customItemDatas");
    for (size_t i = 0; i < items.size(); ++i) {
        JsonRecordReader r(items[i], "CustomLoader.Load", kAsset, i);
        auto item = std::make_unique<CustomItemData>();
        item->key = r.Text("key");
        item->menuCategory = r.Enum<CustomMenuCategory>("menuCategory");
        item->partsType = r.Enum<CustomPartsType>("partsType");
        // Must come before AddItem, which uses both values as indexes.
        if (!IsRealMenuCategory(item->menuCategory) || !IsRealPartsType(item->partsType))
            throw JsonReadError(r.Where() + ": not a real menu or part type");
        item->sprite = r.Text("sprite");
        item->subSprite = r.Text("subSprite");
        item->thumSprite = r.Text("thumSprite");
        item->order = r.Int("order");
        item->isDefault = r.Bool("isDefault");
        item->currency = r.Enum<Currency>("currency");
        item->isReset = r.Bool("isReset");
        s.AddItem(std::move(item));
    }
    // Icons go into the entries the constructor prepared, found by menu name, so the order in the
    // asset does not matter. A menu that is not listed keeps an empty icon, a repeated one takes
    // the last, and an unreal one is skipped rather than refused.
    const auto& menus = array("customMenuInfos");
    for (size_t i = 0; i < menus.size(); ++i) {
        JsonRecordReader r(menus[i], "CustomLoader.Load", kAsset, i);
        CustomMenuCategory m = r.Enum<CustomMenuCategory>("menuCategory");
        if (IsRealMenuCategory(m))
            s.customMenuInfos[static_cast<size_t>(m)].icon = r.Text("icon");
    }
    // The two shared pictures are optional; a missing or non-text member raises no error and
    // leaves the value as constructed.
    if (auto it = j.find("partsSprite"); it != j.end() && it->is_string())
        s.partsSprite = it->get<std::string>();
    if (auto it = j.find("baseRoundSprite"); it != j.end() && it->is_string())
        s.baseRoundSprite = it->get<std::string>();
    return s;
}
