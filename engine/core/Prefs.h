#pragma once

#include <string>
#include <string_view>

// The engine's plain key-value preference store (ints, floats, strings),
// kept in a table of the player's database. Every Set is committed before it
// returns. A value stored as one type and read as another answers the
// default. Failures to write (a full disk) are logged; the value still holds
// for the rest of the run.
namespace engine {

class Prefs {
public:
    static bool SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static bool SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes are already committed; this checkpoints the journal into the file.
    static void Save();
    // Drops the cache (the next call reads the database again).
    static void Reload();
};

} // namespace engine
