#pragma once

#include "engine/core/WriteResult.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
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
// so nothing the player had is destroyed, and every start tries them again:
// one that verifies (its key file was put back) is restored.
//
// Key trouble never wipes the store: when the key file is missing, unreadable
// or of the wrong size (a trailing line break is forgiven) while the store
// holds values, or when no stored value verifies under it, no new key is made
// and nothing is moved; the values read as absent and every write is paused
// for the run (the player is told; putting the key file back restores all).
//
// Every Set is one committed transaction before it returns: a process killed
// at any moment keeps every value whose Set had returned. A Set that did not
// reach the disk leaves memory as it was (the caller can try again), except
// when the whole run cannot write (read-only folder, paused saving): then the
// value holds in memory until the game ends. Only this class writes the store.
class LocalLoader {
public:
    static LocalLoader& Instance();

    LocalLoader(const LocalLoader&) = delete;
    LocalLoader& operator=(const LocalLoader&) = delete;

    // Why the store cannot be written in this run, if it cannot.
    enum class Standing {
        writable,
        readOnly,   // the data folder or database cannot be written
        busy,       // another program held the database at start
        keyMissing, // values are stored but their key file is missing or unreadable
        keyWrong,   // no stored value verifies under the key file
    };

    // The Set operations answer what became of the value (see WriteResult).
    engine::WriteResult SetStr(std::string_view key, std::string_view value);
    engine::WriteResult SetBool(std::string_view key, bool value);
    engine::WriteResult SetInt(std::string_view key, int32_t value);
    engine::WriteResult SetFloat(std::string_view key, float value);

    // Several texts written in one transaction: after a kill either all of
    // them are stored or none. Used where two stored lists must stay in step.
    engine::WriteResult SetStrs(const std::vector<std::pair<std::string, std::string>>& values);

    // Holds back every later write of `key` for this run (its stored text
    // could not be read and no copy of it could be kept): the damaged text
    // stays on disk, new values of the key hold in memory and answer paused.
    void PauseWrites(std::string_view key);
    bool WritesPaused(std::string_view key);
    // The keys held back in this run.
    const std::set<std::string, std::less<>>& PausedKeys() const { return pausedKeys; }
    Standing standing();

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

    // Quarantined values put back by this process because they verify again.
    int RestoredCount() const { return restored; }

    // Drops the in-memory state; the next call opens the store again from the
    // current data folder.
    void Reload();

    // The key file beside the database in the data folder.
    static constexpr const char* KEY_FILE_NAME = "wendle.key";
    // Whether a copy of the store (a backup) reads back whole: the database
    // file is sound and every value in it verifies under the key file.
    static bool VerifiesCopy(const std::filesystem::path& databaseFile,
                             const std::filesystem::path& keyFile);

private:
    enum class Kind : uint8_t { Str = 1, Bool = 2, Int = 3, Float = 4 };
    struct Value {
        Kind kind = Kind::Str;
        std::string bytes;
    };

    LocalLoader() = default;
    bool Open();
    bool LoadKey(bool storeHasValues);
    bool Decrypt(const std::string& key, const std::string& nonce, const std::string& sealed,
                 Value& out) const;
    static bool DecryptWith(const std::vector<unsigned char>& secret, const std::string& key,
                            const std::string& nonce, const std::string& sealed, Value& out);
    // The 32 key bytes of a key file (one or two trailing line breaks
    // forgiven), or none.
    static std::optional<std::vector<unsigned char>> ReadKeyFile(const std::filesystem::path& file);
    void RestoreQuarantined();
    engine::WriteResult Store(const char* op, std::string_view key, Kind kind, std::string bytes);
    // Memory-only answer when nothing may be written for `key` in this run.
    std::optional<engine::WriteResult> HeldBack(std::string_view key);
    const Value* Find(std::string_view key);
    std::string Seal(std::string_view key, const Value& value, std::string& nonce) const;
    void Quarantine(const std::string& key, const std::string& nonce, const std::string& sealed,
                    const char* reason);

    int serial = -1;
    Standing standingState = Standing::writable;
    int restored = 0;
    std::set<std::string, std::less<>> pausedKeys;
    std::vector<unsigned char> secret;
    std::unordered_map<std::string, Value> values;
};
