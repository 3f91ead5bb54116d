#pragma once

#include "catalog/JsonReader.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>

// Reading and writing the player's stored lists (saved dolls, ownership,
// studio data): JSON arrays read record by record with the reading rules. A
// record that cannot be used is skipped, never the whole list, and any text
// that was not read whole is copied to a backup key before anything may
// write over it.

struct StoredReadReport {
    bool unreadable = false; // not JSON, or not an array
    int skipped = 0;         // records left out
    int problems = 0;        // members missing or of the wrong type
    bool HadErrors() const { return unreadable || skipped > 0 || problems > 0; }
};

class StoredList {
public:
    // Calls `readRecord` for each element in order; a JsonReadError thrown
    // by it skips that element (logged with `context`).
    static StoredReadReport Read(std::string_view text, std::string_view key,
                                 std::string_view context,
                                 const std::function<void(JsonRecordReader&)>& readRecord);
    // When the read had errors: keeps `text` under a backup key and logs an
    // error naming the key. Answers the backup key (empty when none was
    // made; then every later write of `key` is paused for the run, so the
    // damaged text stays as it is).
    static std::string KeepIfDamaged(std::string_view key, std::string_view text,
                                     const StoredReadReport& report, std::string_view context);
    // The keys whose stored text could not be read whole in this run (not a
    // JSON list, or records left out): a backup may still hold them whole.
    static const std::set<std::string, std::less<>>& DamagedKeys();
    static void ForgetDamaged();
    // A float as a JSON number that reads back to the same float; a
    // non-finite value is written as 0 so one bad value never spoils a list.
    static nlohmann::ordered_json Number(float value);
    // Compact JSON text (no spaces); invalid UTF-8 in texts is replaced.
    static std::string Dump(const nlohmann::ordered_json& array);
    // A decimal integer (optional sign, digits only, 32 bits); none otherwise.
    static std::optional<int32_t> ParseDecimal(std::string_view text);
};
