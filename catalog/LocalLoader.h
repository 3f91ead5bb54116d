#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The player's tamper-resistant key-value store: saved dolls, owned items and
// flags. Values live in their own table of the player's database, each one
// sealed with authenticated encryption under a per-install key (kept in a key
// file beside the database) with the key name bound to it, so a value that was
// edited, damaged or copied to another key is detected and never trusted.
// Such a value reads as absent; its raw bytes are moved to a quarantine table
// so nothing the player had is destroyed.
//
// Every Set is one committed transaction before it returns: a process killed
// at any moment keeps every value whose Set had returned. Only this class
// writes the store.
class LocalLoader {
public:
    static LocalLoader& Instance();

    LocalLoader(const LocalLoader&) = delete;
    LocalLoader& operator=(const LocalLoader&) = delete;

    // The Set operations answer whether the value reached the disk; when it
    // did not (full disk), the value still holds in memory for this run.
    bool SetStr(std::string_view key, std::string_view value);
    bool SetBool(std::string_view key, bool value);
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value);

    // Several texts written in one transaction: after a kill either all of
    // them are stored or none. Used where two stored lists must stay in step.
    bool SetStrs(const std::vector<std::pair<std::string, std::string>>& values);

    // The stored value, or the default when the key is absent, holds another
    // kind of value, or failed its check.
    std::string GetStr(std::string_view key, std::string_view defaultValue = {});
    bool GetBool(std::string_view key, bool defaultValue);
    int32_t GetInt(std::string_view key, int32_t defaultValue);
    float GetFloat(std::string_view key, float defaultValue);

    bool HasKey(std::string_view key);
    // Keeps a copy of text that could not be read under "<key>_BAK<n>" (the
    // first free n from 1) before anything may overwrite it. Answers the key
    // of the copy, or empty text when it could not be stored.
    std::string KeepBackup(std::string_view key, std::string_view rawText);
    void DeleteKey(std::string_view key);

    // The stored value of any kind as text ("true"/"false" for flags), or none
    // when absent: what the automation driver's "store-get" prints.
    std::optional<std::string> GetDecoded(std::string_view key);

    // Every write is already committed; this folds the journal into the file.
    void Flush();

    // How many values sit in quarantine (for tests and diagnostics).
    int QuarantineCount();

    // Drops the in-memory state; the next call opens the store again from the
    // current data folder.
    void Reload();

private:
    enum class Kind : uint8_t { Str = 1, Bool = 2, Int = 3, Float = 4 };
    struct Value {
        Kind kind = Kind::Str;
        std::string bytes;
    };

    LocalLoader() = default;
    bool Open();
    bool LoadKey(bool storeHasValues);
    bool Store(const char* op, std::string_view key, Kind kind, std::string bytes);
    const Value* Find(std::string_view key);
    std::string Seal(std::string_view key, const Value& value, std::string& nonce) const;
    void Quarantine(const std::string& key, const std::string& nonce, const std::string& sealed,
                    const char* reason);

    int serial = -1;
    std::vector<unsigned char> secret;
    std::unordered_map<std::string, Value> values;
};
