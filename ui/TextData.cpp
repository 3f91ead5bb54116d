/*
 * Builds translation rows from JSON records and forms the keys of item texts. FromJson reads each
 * language through Column, which keeps a missing or unreadable text apart from an empty one.
 */
#include "ui/TextData.h"

#include "catalog/JsonReader.h"

#include <fmt/core.h>

namespace {

std::optional<std::string> Column(JsonRecordReader& record, const char* name) {
    if (!record.Has(name))
        return std::nullopt;
    // Text returns a string even when the value is unusable, so a raised problem count is the sign
    // of failure. A column holding "" still counts as a text.
    int before = record.problems();
    std::string text = record.Text(name);
    if (record.problems() != before)
        return std::nullopt;
    return text;
}

} // namespace

TextData TextData::FromJson(JsonRecordReader& record) {
    TextData row;
    row.key = record.Text("key");
    row.korean = Column(record, "korean");
    row.english = Column(record, "english");
    row.portuguese = Column(record, "portuguese");
    row.chinese_traditional = Column(record, "chinese_traditional");
    row.chinese_simplified = Column(record, "chinese_simplified");
    row.japanese = Column(record, "japanese");
    row.russian = Column(record, "russian");
    row.vietnamese = Column(record, "vietnamese");
    row.spanish = Column(record, "spanish");
    row.indonesian = Column(record, "indonesian");
    return row;
}

std::string TextData::GetItemKey(int code) {
    // Code 12 gives "item_name_12".
    return fmt::format("item_name_{0}", code);
}

std::string TextData::GetItemDescriptionKey(int code) {
    return fmt::format("item_description_{0}", code);
}
