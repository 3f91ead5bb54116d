/*
 * Converts the colour tables between three forms: the source documents with channels from 0 to
 * 255, the tables in memory with channels as fractions, and the asset, which stores those
 * fractions directly. LoadData and ToAssetJson produce the asset, and FromAssetJson reads it back
 * without scaling again. Record order is kept throughout, because lookups go by position.
 */
#include "catalog/ColorSetting.h"

#include "catalog/JsonReader.h"

namespace {

std::vector<ColrInfo> ReadTable(std::string_view text, const char* document) {
    std::vector<ColrInfo> out;
    nlohmann::json doc = ParseJsonArray(text, document);
    for (size_t i = 0; i < doc.size(); ++i) {
        JsonRecordReader r(doc[i], "ColorSetting.LoadData", document, i);
        if (!r.IsObject())
            throw JsonReadError(r.Where() + ": the record is not an object");
        ColrInfo info;
        info.idx = r.Int("idx");
        // Dividing by 255 maps a channel to a fraction: 255 becomes 1.0 and 51 becomes 0.2. The
        // source has no alpha here, so the colours are opaque.
        info.color = engine::Color(static_cast<float>(r.Int("r")) / 255.0f,
                                   static_cast<float>(r.Int("g")) / 255.0f,
                                   static_cast<float>(r.Int("b")) / 255.0f, 1.0f);
        out.push_back(info);
    }
    return out;
}

nlohmann::ordered_json WriteTable(const std::vector<ColrInfo>& table) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const ColrInfo& c : table)
        out.push_back({{"idx", c.idx}, {"color", {c.color.r, c.color.g, c.color.b, c.color.a}}});
    return out;
}

// A missing table is an error, whereas an empty array is accepted and gives an empty table.
std::vector<ColrInfo> ReadAssetTable(const nlohmann::json& j, const char* key) {
    std::vector<ColrInfo> out;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array())
        throw JsonReadError(std::string("Setting/ColorSetting: \"") + key + "\" is missing");
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& rec = (*it)[i];
        JsonRecordReader r(rec, "ColorLoader.Load", "Setting/ColorSetting", i);
        ColrInfo info;
        info.idx = r.Int("idx");
        // For a record that is not an object, c is just a placeholder; the test below checks
        // is_object() again before c is used.
        auto c = rec.is_object() ? rec.find("color") : rec.end();
        if (rec.is_object() && c != rec.end() && c->is_array() && c->size() == 4) {
            // A channel that is not a number keeps 1. A colour that is not an array of exactly
            // four entries leaves the record's default colour, and the record is still added so
            // that later positions do not shift.
            float ch[4] = {1, 1, 1, 1};
            for (size_t k = 0; k < 4; ++k)
                if ((*c)[k].is_number())
                    ch[k] = (*c)[k].get<float>();
            info.color = engine::Color(ch[0], ch[1], ch[2], ch[3]);
        }
        out.push_back(info);
    }
    return out;
}

} // namespace

// The tables are replaced one after the other, so a throw from the second document leaves the new
// dye colours beside the previous skin tones.
void ColorSetting::LoadData(std::string_view colorInfoText, std::string_view skinColorInfoText) {
    colorInfos = ReadTable(colorInfoText, "Data/ColorInfo");
    skinColorInfos = ReadTable(skinColorInfoText, "Data/SkinColorInfo");
}

std::string ColorSetting::ToAssetJson() const {
    nlohmann::ordered_json j;
    j["colorInfos"] = WriteTable(colorInfos);
    j["skinColorInfos"] = WriteTable(skinColorInfos);
    return j.dump(1, '\t');
}

ColorSetting ColorSetting::FromAssetJson(std::string_view text) {
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object())
        throw JsonReadError("Setting/ColorSetting: not a JSON object");
    ColorSetting s;
    s.colorInfos = ReadAssetTable(j, "colorInfos");
    s.skinColorInfos = ReadAssetTable(j, "skinColorInfos");
    return s;
}
