#pragma once

#include <optional>
#include <string>
#include <string_view>

class JsonRecordReader;

// One row of the translation table: a key and its text per language. A row
// may leave languages out (none), which is not the same as an empty text.
struct TextData {
    std::string key;
    std::optional<std::string> korean, english, portuguese, chinese_traditional, chinese_simplified,
        japanese, russian, vietnamese, spanish, indonesian;

    // Reads a row of "Data/TranslationTextData"; absent languages stay none,
    // a language that is not text is logged and stays none.
    static TextData FromJson(JsonRecordReader& record);

    // "item_name_<code>" and "item_description_<code>".
    static std::string GetItemKey(int code);
    static std::string GetItemDescriptionKey(int code);
};
