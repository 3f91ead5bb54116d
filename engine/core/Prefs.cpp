#include "engine/core/Prefs.h"

#include "engine/core/Database.h"
#include "engine/core/Log.h"

#include <sqlite3.h>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

enum class Kind { Int = 0, Float = 1, String = 2 };

struct Value {
    explicit Value(Kind k = Kind::Int, long long iv = 0) : kind(k), i(iv) {}
    Kind kind;
    long long i = 0;
    double f = 0;
    std::string s;
};

struct PrefsState {
    int serial = -1;
    std::unordered_map<std::string, Value> values;
};

PrefsState& S() {
    static PrefsState state;
    return state;
}

Database& Db() {
    Database& db = Database::Main();
    PrefsState& s = S();
    if (s.serial == db.serial())
        return db;
    s.serial = db.serial();
    s.values.clear();
    db.Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
            "NULL, value);",
            "Prefs.Open");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.handle(), "SELECT key, kind, value FROM prefs;", -1, &st, nullptr) !=
        SQLITE_OK) {
        Log::Error("[Prefs.Open] cannot read preferences: {}", db.LastError());
        return db;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        Value v(static_cast<Kind>(sqlite3_column_int(st, 1)));
        switch (v.kind) {
        case Kind::Int:
            v.i = sqlite3_column_int64(st, 2);
            break;
        case Kind::Float:
            v.f = sqlite3_column_double(st, 2);
            break;
        case Kind::String: {
            const unsigned char* text = sqlite3_column_text(st, 2);
            v.s = text ? reinterpret_cast<const char*>(text) : "";
            break;
        }
        default:
            Log::Error("[Prefs.Open] preference '{}' has an unknown kind; it is ignored", key);
            continue;
        }
        s.values[key] = std::move(v);
    }
    sqlite3_finalize(st);
    return db;
}

bool Store(const char* op, std::string_view key, const Value& v) {
    Database& db = Db();
    S().values[std::string(key)] = v;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.handle(),
                           "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3);", -1,
                           &st, nullptr) != SQLITE_OK) {
        Log::Error("[Prefs.{}] cannot store '{}': {}", op, key, db.LastError());
        return false;
    }
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, static_cast<int>(v.kind));
    switch (v.kind) {
    case Kind::Int:
        sqlite3_bind_int64(st, 3, v.i);
        break;
    case Kind::Float:
        sqlite3_bind_double(st, 3, v.f);
        break;
    case Kind::String:
        sqlite3_bind_text(st, 3, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
        break;
    }
    int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        Log::Error("[Prefs.{}] cannot store '{}': {}", op, key, sqlite3_errstr(rc));
        return false;
    }
    return true;
}

const Value* Find(std::string_view key) {
    Db();
    auto it = S().values.find(std::string(key));
    return it == S().values.end() ? nullptr : &it->second;
}

} // namespace

bool Prefs::SetInt(std::string_view key, int value) {
    return Store("SetInt", key, Value(Kind::Int, value));
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const Value* v = Find(key);
    return v && v->kind == Kind::Int ? static_cast<int>(v->i) : defaultValue;
}

bool Prefs::SetFloat(std::string_view key, float value) {
    Value v(Kind::Float);
    v.f = value;
    return Store("SetFloat", key, v);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const Value* v = Find(key);
    return v && v->kind == Kind::Float ? static_cast<float>(v->f) : defaultValue;
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
    Value v(Kind::String);
    v.s = std::string(value);
    return Store("SetString", key, v);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const Value* v = Find(key);
    return v && v->kind == Kind::String ? v->s : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

void Prefs::DeleteKey(std::string_view key) {
    Database& db = Db();
    S().values.erase(std::string(key));
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.handle(), "DELETE FROM prefs WHERE key = ?1;", -1, &st, nullptr) !=
        SQLITE_OK)
        return;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE)
        Log::Error("[Prefs.DeleteKey] cannot delete '{}': {}", key, db.LastError());
    sqlite3_finalize(st);
}

void Prefs::DeleteAll() {
    Database& db = Db();
    S().values.clear();
    db.Exec("DELETE FROM prefs;", "Prefs.DeleteAll");
}

void Prefs::Save() {
    Database& db = Db();
    sqlite3_wal_checkpoint_v2(db.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void Prefs::Reload() {
    S().serial = -1;
}

} // namespace engine
