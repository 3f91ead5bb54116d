/*
 * Reads typed fields out of one JSON record and parses the small text and number forms the records
 * use. The field readers are lenient: a missing or wrongly typed value is logged, counted and
 * replaced by a default, so reading continues. RequireEnumText and ParseJsonArray are strict and
 * throw JsonReadError, for values that have no usable default. The number and vector parsers
 * report failure through their result and leave logging to the caller.
 */
#include "catalog/JsonReader.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cmath>

JsonRecordReader::JsonRecordReader(const nlohmann::json& readRecord, std::string_view logContext,
                                   std::string_view documentName, size_t recordIndex)
    : record(readRecord), context(logContext), document(documentName), index(recordIndex) {}

// The index is printed as given, without adding 1.
std::string JsonRecordReader::Where() const {
    return document + " record " + std::to_string(index);
}

void JsonRecordReader::Problem(const char* key, const char* what) {
    ++problemCount;
    engine::Log::Error("[{}] {}: \"{}\" {}", context, Where(), key, what);
}

// A key holding null counts as present, so the readers report it as a wrong type rather than as
// missing.
bool JsonRecordReader::Has(const char* key) const {
    return record.is_object() && record.contains(key);
}

std::string JsonRecordReader::Text(const char* key) {
    if (!Has(key)) {
        Problem(key, "is missing; it reads as empty text");
        return {};
    }
    const auto& v = record.at(key);
    if (!v.is_string()) {
        Problem(key, "is not text; it reads as empty text");
        return {};
    }
    return v.get<std::string>();
}

int32_t JsonRecordReader::Int(const char* key) {
    if (!Has(key)) {
        Problem(key, "is missing; it reads as 0");
        return 0;
    }
    const auto& v = record.at(key);
    if (!v.is_number()) {
        Problem(key, "is not a number; it reads as 0");
        return 0;
    }
    // A double holds every 32-bit integer exactly, so going through it loses nothing in range.
    // Fractions are cut toward zero: 2.9 reads as 2 and -2.9 as -2.
    if (auto n = TruncateToInt32(v.get<double>()))
        return *n;
    Problem(key, "is outside the 32-bit range; it reads as 0");
    return 0;
}

float JsonRecordReader::Float(const char* key) {
    if (!Has(key)) {
        Problem(key, "is missing; it reads as 0");
        return 0.0f;
    }
    const auto& v = record.at(key);
    if (!v.is_number()) {
        Problem(key, "is not a number; it reads as 0");
        return 0.0f;
    }
    double d = v.get<double>();
    float f = static_cast<float>(d);
    // Tested after narrowing, since a number such as 1e39 is finite as a double but not as a
    // float.
    if (!std::isfinite(f)) {
        Problem(key, "is not a finite single-precision number; it reads as 0");
        return 0.0f;
    }
    return f;
}

bool JsonRecordReader::Bool(const char* key) {
    if (!Has(key)) {
        Problem(key, "is missing; it reads as false");
        return false;
    }
    const auto& v = record.at(key);
    if (!v.is_boolean()) {
        Problem(key, "is not true or false; it reads as false");
        return false;
    }
    return v.get<bool>();
}

// Null covers both a missing key and a wrong type, while an empty list gives a valid pointer. The
// result points at the stored array instead of copying it.
const nlohmann::json* JsonRecordReader::Array(const char* key) {
    if (!Has(key)) {
        Problem(key, "is missing; it reads as an empty list");
        return nullptr;
    }
    const auto& v = record.at(key);
    if (!v.is_array()) {
        Problem(key, "is not a list; it reads as an empty list");
        return nullptr;
    }
    return &v;
}

// Checks only that a non-empty string is there; whether it names a known value is left to the
// caller. These failures throw without raising problemCount.
std::string JsonRecordReader::RequireEnumText(const char* key) {
    if (!record.is_object())
        throw JsonReadError(Where() + ": the record is not an object");
    if (!record.contains(key))
        throw JsonReadError(Where() + ": \"" + key + "\" is missing");
    const auto& v = record.at(key);
    if (!v.is_string())
        throw JsonReadError(Where() + ": \"" + key + "\" is not a name");
    std::string name = v.get<std::string>();
    if (name.empty())
        throw JsonReadError(Where() + ": \"" + key + "\" is empty");
    return name;
}

nlohmann::json ParseJsonArray(std::string_view text, std::string_view document) {
    // With exceptions turned off, a syntax error yields a discarded value, which lets the error
    // thrown here name the document.
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded())
        throw JsonReadError(std::string(document) + ": not valid JSON");
    if (!doc.is_array())
        throw JsonReadError(std::string(document) + ": not a JSON array");
    return doc;
}

std::optional<int32_t> TruncateToInt32(double value) {
    // Must come before the range test: NaN fails both comparisons there and would reach the cast,
    // which is undefined for it.
    if (!std::isfinite(value))
        return std::nullopt;
    // Truncating first lets 2147483647.9 pass as 2147483647, while 2147483648 is refused.
    double t = std::trunc(value);
    if (t < -2147483648.0 || t > 2147483647.0)
        return std::nullopt;
    return static_cast<int32_t>(t);
}

namespace {
bool ParseFloatPiece(std::string_view piece, float& out) {
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t'))
        piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t'))
        piece.remove_suffix(1);
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are stripped
    // beforehand.
    if (!piece.empty() && piece.front() == '+')
        piece.remove_prefix(1);
    if (piece.empty())
        return false;
    float value = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The whole piece must be consumed, so "1.5x" fails. The finite test is needed because
    // from_chars also accepts "inf" and "nan".
    if (ec != std::errc() || end != piece.data() + piece.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}
} // namespace

bool ParseVector2Text(std::string_view text, float& x, float& y) {
    size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return false;
    std::string_view rest = text.substr(comma + 1);
    // Anything from a second comma on is ignored: "1, 2, 3" gives 1 and 2. Without a second comma,
    // the rest of the text is taken.
    std::string_view second = rest.substr(0, rest.find(','));
    float px = 0, py = 0;
    if (!ParseFloatPiece(text.substr(0, comma), px) || !ParseFloatPiece(second, py))
        return false;
    // Assigned only once both pieces have parsed, so a failure leaves the caller's x and y
    // unchanged.
    x = px;
    y = py;
    return true;
}
