#pragma once

#include "catalog/CatalogEnums.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

// The reading rules of the game's JSON documents (catalogues and saved
// lists): a missing or wrongly typed member reads as empty text, 0 or false
// and logs one error naming the key; numbers are truncated towards zero into
// 32-bit fields (a number outside 32 bits is rejected and reads as 0); an
// enumerated member is read by exact name, and an empty or unknown name ends
// the reading of the record's document (JsonReadError).

// Thrown when a document cannot be read any further; what() names the
// document, the record and the reason.
class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the members of one record (one array element) of a document.
class JsonRecordReader {
public:
    // `context` is the "Class.Operation" of the log lines; `document` names
    // the document or stored key; `index` is the record's position.
    JsonRecordReader(const nlohmann::json& record, std::string_view context,
                     std::string_view document, size_t index);

    bool IsObject() const { return record.is_object(); }
    bool Has(const char* key) const;
    std::string Text(const char* key);
    int32_t Int(const char* key);
    float Float(const char* key);
    bool Bool(const char* key);
    // The member's array, or none (logged) when absent or not an array.
    const nlohmann::json* Array(const char* key);

    template <class E>
    E Enum(const char* key) {
        std::string name = RequireEnumText(key);
        if (auto value = EnumFromName<E>(name))
            return *value;
        throw JsonReadError(Where() + ": \"" + key + "\" holds \"" + name +
                            "\", which is not a known name");
    }

    // "<document> record <index>"
    std::string Where() const;
    // How many members were missing or of the wrong type.
    int problems() const { return problemCount; }

private:
    std::string RequireEnumText(const char* key);
    void Problem(const char* key, const char* what);

    const nlohmann::json& record;
    std::string context;
    std::string document;
    size_t index;
    int problemCount = 0;
};

// Parses a document that must be a JSON array; throws JsonReadError naming
// the document when it is not valid JSON or not an array.
nlohmann::json ParseJsonArray(std::string_view text, std::string_view document);

// Converts a JSON number to a 32-bit integer by truncation towards zero; none
// when it lies outside 32 bits (or is not finite).
std::optional<int32_t> TruncateToInt32(double value);

// Reads "x,y" (decimal point, any locale): the first two pieces separated by
// ","; fewer pieces or a piece that is not a number gives false.
bool ParseVector2Text(std::string_view text, float& x, float& y);
