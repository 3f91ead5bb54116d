/*
 * Serves preferences from an in-memory map that mirrors the prefs table. Getters go through Find
 * and setters through Store, and both first call Db, which creates the table and fills the map
 * when the database's serial differs from the one last read. Reads are then answered from the map,
 * while writes change the map and then the table. The map is process-wide, so code that touches it
 * must call Db first.
 */
#include "engine/core/Prefs.h"

#include "engine/core/Database.h"
#include "engine/core/Log.h"
#include "engine/core/Statement.h"

#include <sqlite3.h>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

// The numbers are written to the kind column, so changing one would make stored rows read as
// another type.
enum class Kind { Int = 0, Float = 1, String = 2 };

struct Value {
    explicit Value(Kind k = Kind::Int, long long iv = 0) : kind(k), i(iv) {}
    Kind kind;
    long long i = 0;
    double f = 0;
    std::string s;
};

struct PrefsState {
    // Serial of the database the map was read from, or -1 for none.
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
    Statement st(db, "SELECT key, kind, value FROM prefs;");
    if (!st) {
        Log::Error("[Prefs.Open] cannot read preferences: {}", db.LastError());
        return db;
    }
    while (st.Step() == SQLITE_ROW) {
        std::string key = st.ColumnText(0);
        Value v(static_cast<Kind>(st.ColumnInt(1)));
        switch (v.kind) {
        case Kind::Int:
            v.i = st.ColumnInt64(2);
            break;
        case Kind::Float:
            v.f = st.ColumnDouble(2);
            break;
        case Kind::String:
            v.s = st.ColumnText(2);
            break;
        default:
            Log::Error("[Prefs.Open] preference '{}' has an unknown kind; it is ignored", key);
            // Goes on to the next row, so a row of kind 7, say, stays in the table but gets no
            // entry in the map.
            continue;
        }
        s.values[key] = std::move(v);
    }
    return db;
}

// The map is updated before the write, so a failed write still leaves the new value readable. Db
// must come first: a load there clears the map and would lose the value.
bool Store(const char* op, std::string_view key, const Value& v) {
    Database& db = Db();
    S().values[std::string(key)] = v;
    Statement st(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3);");
    if (!st) {
        Log::Error("[Prefs.{}] cannot store '{}': {}", op, key, db.LastError());
        return false;
    }
    st.Text(1, key);
    st.Int(2, static_cast<int>(v.kind));
    switch (v.kind) {
    case Kind::Int:
        st.Int64(3, v.i);
        break;
    case Kind::Float:
        st.Double(3, v.f);
        break;
    case Kind::String:
        st.Text(3, v.s);
        break;
    }
    int rc = st.Step();
    if (rc != SQLITE_DONE) {
        Log::Error("[Prefs.{}] cannot store '{}': {}", op, key, sqlite3_errstr(rc));
        return false;
    }
    return true;
}

// The pointer leads into the map and holds only until that entry is erased or the map is cleared,
// so callers copy the value out at once.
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
    // Db may fill the map from the table, so the erase has to follow it or the key would come
    // back.
    S().values.erase(std::string(key));
    Statement st(db, "DELETE FROM prefs WHERE key = ?1;");
    if (!st)
        return;
    st.Text(1, key);
    if (st.Step() != SQLITE_DONE)
        Log::Error("[Prefs.DeleteKey] cannot delete '{}': {}", key, db.LastError());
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
    // Only the serial changes here; the old values stay until the next Db call sees the mismatch
    // and clears them.
    S().serial = -1;
}

} // namespace engine
