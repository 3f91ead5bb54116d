/*
 * Loads the colour catalogue once and answers lookups by position in its two tables. A missing or
 * unreadable asset is logged and leaves both tables empty, and the colour getters then fall back
 * to white.
 */
#include "catalog/ColorLoader.h"

#include "catalog/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {
// Gives a pointer into the table, good until the tables are replaced. With three colours,
// positions 0 to 2 give their own entry, while 3 or -1 gives the first.
const ColrInfo* At(const std::vector<ColrInfo>& table, int idx) {
    if (table.empty())
        return nullptr;
    if (idx < 0 || static_cast<size_t>(idx) >= table.size())
        return &table.front();
    return &table[static_cast<size_t>(idx)];
}
} // namespace

ColorLoader& ColorLoader::Instance() {
    // Created on first use and never deleted, so pointers into it do not end with static
    // destruction at exit.
    static ColorLoader* instance = [] {
        auto* loader = new ColorLoader();
        loader->Load();
        return loader;
    }();
    return *instance;
}

void ColorLoader::Load() {
    // Cleared first, so a reload that finds no asset does not keep the old colours.
    setting = ColorSetting();
    const engine::TextAsset* asset = engine::Resources::LoadText("Setting/ColorSetting");
    if (!asset) {
        engine::Log::Error("[ColorLoader.Load] the colour catalogue is missing; it is empty");
        return;
    }
    try {
        setting = ColorSetting::FromAssetJson(asset->text);
    } catch (const JsonReadError& e) {
        engine::Log::Error("[ColorLoader.Load] the colour catalogue cannot be read: {}", e.what());
        setting = ColorSetting();
    }
}

const ColrInfo* ColorLoader::GetColorInfo(int _idx) const {
    return At(setting.colorInfos, _idx);
}

const ColrInfo* ColorLoader::GetSkinColorInfo(int _idx) const {
    return At(setting.skinColorInfos, _idx);
}

engine::Color ColorLoader::GetColor(int _idx) const {
    const ColrInfo* info = GetColorInfo(_idx);
    return info ? info->color : engine::Color::White();
}

engine::Color ColorLoader::GetSkinColor(int _idx) const {
    const ColrInfo* info = GetSkinColorInfo(_idx);
    return info ? info->color : engine::Color::White();
}
