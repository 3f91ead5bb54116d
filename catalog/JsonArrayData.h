#pragma once

#include "catalog/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <string>
#include <string_view>
#include <vector>

// The wrapper of a shipped JSON list: an object whose single member "data"
// is the array of records. T reads one record with
//   static T FromJson(JsonRecordReader& record);
// following the reading rules. A missing or unreadable asset gives an empty
// list and a logged error; a record T refuses (JsonReadError) is skipped.
template <class T>
class JsonArrayData {
public:
    std::vector<T> data;

    std::vector<T>& GetResourceJsonData(std::string_view path) {
        data.clear();
        const engine::TextAsset* asset = engine::Resources::LoadText(path);
        if (!asset) {
            engine::Log::Error("[JsonArrayData.GetResourceJsonData] '{}' is missing", path);
            return data;
        }
        return ReadText(asset->text, path);
    }

    std::vector<T>& ReadText(std::string_view text, std::string_view document) {
        data.clear();
        nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        auto it = doc.is_object() ? doc.find("data") : doc.end();
        if (doc.is_discarded() || !doc.is_object() || it == doc.end() || !it->is_array()) {
            engine::Log::Error("[JsonArrayData.GetResourceJsonData] '{}' is not an object with "
                               "a \"data\" list",
                               document);
            return data;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            JsonRecordReader r((*it)[i], "JsonArrayData.GetResourceJsonData", document, i);
            try {
                if (!r.IsObject())
                    throw JsonReadError(r.Where() + ": the record is not an object");
                data.push_back(T::FromJson(r));
            } catch (const JsonReadError& e) {
                engine::Log::Error("[JsonArrayData.GetResourceJsonData] {}; the record is skipped",
                                   e.what());
            }
        }
        return data;
    }
};
