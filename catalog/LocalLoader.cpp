#include "catalog/LocalLoader.h"

#include "engine/core/Database.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Statement.h"

#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kKeyFileName = LocalLoader::KEY_FILE_NAME;
constexpr size_t kSecretSize = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;

using engine::Statement;
using engine::Transaction;

bool WriteKeyFile(const std::filesystem::path& file, const std::vector<unsigned char>& secret) {
    return engine::WriteAtomically(
        file, std::string_view(reinterpret_cast<const char*>(secret.data()), secret.size()));
}

void MoveAsideKeyFile(const std::filesystem::path& file) {
    engine::MoveAside(file, file.string() + ".bad");
}

} // namespace

LocalLoader& LocalLoader::Instance() {
    static LocalLoader instance;
    instance.Open();
    return instance;
}

void LocalLoader::Reload() {
    serial = -1;
    standingState = Standing::writable;
    pausedKeys.clear();
    values.clear();
    sodium_memzero(secret.data(), secret.size());
    secret.clear();
}

LocalLoader::Standing LocalLoader::standing() {
    Open();
    return standingState;
}

bool LocalLoader::Decrypt(const std::string& key, const std::string& nonce,
                          const std::string& sealed, Value& out) const {
    return DecryptWith(secret, key, nonce, sealed, out);
}

bool LocalLoader::DecryptWith(const std::vector<unsigned char>& secret, const std::string& key,
                              const std::string& nonce, const std::string& sealed, Value& out) {
    if (secret.size() != kSecretSize || nonce.size() != kNonceSize ||
        sealed.size() < crypto_aead_xchacha20poly1305_ietf_ABYTES + 1)
        return false;
    std::string plain(sealed.size(), '\0');
    unsigned long long plainSize = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char*>(plain.data()), &plainSize, nullptr,
            reinterpret_cast<const unsigned char*>(sealed.data()), sealed.size(),
            reinterpret_cast<const unsigned char*>(key.data()), key.size(),
            reinterpret_cast<const unsigned char*>(nonce.data()), secret.data()) != 0)
        return false;
    uint8_t tag = plainSize > 0 ? static_cast<uint8_t>(plain[0]) : 0;
    if (tag < static_cast<uint8_t>(Kind::Str) || tag > static_cast<uint8_t>(Kind::Float))
        return false;
    out = Value{static_cast<Kind>(tag), plain.substr(1, plainSize - 1)};
    sodium_memzero(plain.data(), plain.size());
    return true;
}

bool LocalLoader::Open() {
    engine::Database& db = engine::Database::Main();
    if (serial == db.serial())
        return standingState == Standing::writable || standingState == Standing::readOnly;
    Reload();
    serial = db.serial();
    if (db.mode() == engine::Database::Mode::busy) {
        standingState = Standing::busy;
        return false;
    }
    if (db.mode() != engine::Database::Mode::writable)
        standingState = Standing::readOnly;
    if (sodium_init() < 0) {
        engine::Log::Error("[LocalLoader.Open] the cryptography library cannot start; nothing "
                           "can be stored");
        return false;
    }
    if (standingState == Standing::writable)
        db.Exec("CREATE TABLE IF NOT EXISTS local_store(key TEXT PRIMARY KEY NOT NULL, nonce BLOB "
                "NOT NULL, value BLOB NOT NULL);"
                "CREATE TABLE IF NOT EXISTS local_store_quarantine(id INTEGER PRIMARY KEY "
                "AUTOINCREMENT, key TEXT NOT NULL, nonce BLOB, value BLOB, reason TEXT, time "
                "INTEGER);",
                "LocalLoader.Open");

    struct Row {
        std::string key, nonce, sealed;
    };
    std::vector<Row> rows;
    {
        Statement st(db, "SELECT key, nonce, value FROM local_store;");
        if (st) {
            while (st.Step() == SQLITE_ROW) {
                rows.push_back({st.ColumnText(0), st.ColumnBytes(1), st.ColumnBytes(2)});
            }
        } else if (standingState == Standing::writable) {
            engine::Log::Error("[LocalLoader.Open] cannot read the store: {}", db.LastError());
            return false;
        }
    }
    bool quarantined = false;
    if (Statement q(db, "SELECT 1 FROM local_store_quarantine LIMIT 1;"); q)
        quarantined = q.Step() == SQLITE_ROW;
    if (!LoadKey(!rows.empty() || quarantined))
        return false;

    std::vector<const Row*> untrusted;
    for (const Row& row : rows) {
        Value value;
        if (Decrypt(row.key, row.nonce, row.sealed, value))
            values[row.key] = std::move(value);
        else
            untrusted.push_back(&row);
    }
    if (!rows.empty() && untrusted.size() == rows.size() && rows.size() > 1) {
        // Not one value verifies: the key file is not the one they were
        // sealed with. Nothing is moved; the right key brings them all back.
        engine::Log::Error("[LocalLoader.Open] none of the {} stored values verifies under the key "
                           "file {}; it is not their key. Nothing is changed and nothing is "
                           "written in this run",
                           rows.size(), (engine::Paths::DataDir() / kKeyFileName).string());
        standingState = Standing::keyWrong;
        values.clear();
        return false;
    }
    if (standingState != Standing::writable)
        return true;
    for (const Row* row : untrusted) {
        engine::Log::Error("[LocalLoader.Open] the stored value of '{}' failed its check (edited, "
                           "damaged or moved); it is kept in quarantine and reads as absent",
                           row->key);
        Quarantine(row->key, row->nonce, row->sealed, "failed its check");
    }
    if (quarantined)
        RestoreQuarantined();
    return true;
}

void LocalLoader::RestoreQuarantined() {
    engine::Database& db = engine::Database::Main();
    struct Row {
        int64_t id;
        std::string key, nonce, sealed;
    };
    std::vector<Row> rows;
    {
        Statement st(db, "SELECT id, key, nonce, value FROM local_store_quarantine ORDER "
                         "BY id DESC;");
        while (st && st.Step() == SQLITE_ROW) {
            rows.push_back(
                {st.ColumnInt64(0), st.ColumnText(1), st.ColumnBytes(2), st.ColumnBytes(3)});
        }
    }
    // The newest quarantined copy of a key comes first; a key that holds a
    // live value keeps it (it was written later) and its old copy stays.
    for (const Row& row : rows) {
        Value value;
        if (values.count(row.key) || !Decrypt(row.key, row.nonce, row.sealed, value))
            continue;
        Transaction transaction(db, "LocalLoader.Restore");
        if (!transaction.Begun())
            return;
        Statement put(db, "INSERT INTO local_store(key, nonce, value) VALUES(?1, ?2, ?3);");
        Statement drop(db, "DELETE FROM local_store_quarantine WHERE id = ?1;");
        bool ok = put && drop;
        if (ok) {
            put.Text(1, row.key);
            put.Blob(2, row.nonce);
            put.Blob(3, row.sealed);
            drop.Int64(1, row.id);
            ok = put.Step() == SQLITE_DONE && drop.Step() == SQLITE_DONE;
        }
        if (!ok || !transaction.Commit()) {
            engine::Log::Error("[LocalLoader.Restore] cannot put back '{}': {}", row.key,
                               db.LastError());
            continue;
        }
        engine::Log::Info("[LocalLoader.Restore] the quarantined value of '{}' verifies again "
                          "and is restored",
                          row.key);
        values[row.key] = std::move(value);
        ++restored;
    }
}

std::optional<std::vector<unsigned char>>
LocalLoader::ReadKeyFile(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::vector<unsigned char> read(kSecretSize + 8);
    ssize_t n = ::read(fd, read.data(), read.size());
    ::close(fd);
    // A key copied back by hand may have gained a line break.
    while (n > static_cast<ssize_t>(kSecretSize) &&
           (read[static_cast<size_t>(n) - 1] == '\n' || read[static_cast<size_t>(n) - 1] == '\r'))
        --n;
    if (n != static_cast<ssize_t>(kSecretSize)) {
        sodium_memzero(read.data(), read.size());
        return std::nullopt;
    }
    read.resize(kSecretSize);
    return read;
}

bool LocalLoader::VerifiesCopy(const std::filesystem::path& databaseFile,
                               const std::filesystem::path& keyFile) {
    if (sodium_init() < 0)
        return false;
    auto key = ReadKeyFile(keyFile);
    if (!key)
        return false;
    sqlite3* db = nullptr;
    bool ok =
        sqlite3_open_v2(databaseFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    if (ok) {
        Statement check(db, "PRAGMA quick_check;");
        const unsigned char* text = nullptr;
        ok = check && sqlite3_step(check.get()) == SQLITE_ROW &&
             (text = sqlite3_column_text(check.get(), 0)) != nullptr &&
             std::strcmp(reinterpret_cast<const char*>(text), "ok") == 0;
    }
    if (ok) {
        Statement st(db, "SELECT key, nonce, value FROM local_store;");
        ok = static_cast<bool>(st);
        int rc = SQLITE_DONE;
        while (ok && (rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            const unsigned char* name = sqlite3_column_text(st.get(), 0);
            Value value;
            ok = DecryptWith(*key, name ? reinterpret_cast<const char*>(name) : "",
                             st.ColumnBytes(1), st.ColumnBytes(2), value);
            sodium_memzero(value.bytes.data(), value.bytes.size());
        }
        ok = ok && rc == SQLITE_DONE;
    }
    sqlite3_close_v2(db);
    sodium_memzero(key->data(), key->size());
    return ok;
}

bool LocalLoader::LoadKey(bool storeHasValues) {
    std::filesystem::path file = engine::Paths::DataDir() / kKeyFileName;
    std::error_code ec;
    bool exists = std::filesystem::exists(file, ec);
    if (exists) {
        if (auto read = ReadKeyFile(file)) {
            secret = std::move(*read);
            if (standingState == Standing::writable)
                ::chmod(file.c_str(), 0600);
            return true;
        }
    }
    if (storeHasValues) {
        // Never a new key over stored values: they would all be lost to it.
        engine::Log::Error("[LocalLoader.Open] the key file {} is {} while the store holds "
                           "values; nothing is changed and nothing is written in this run (put "
                           "the key file back to bring them back)",
                           file.string(), exists ? "unreadable" : "missing");
        standingState = Standing::keyMissing;
        return false;
    }
    if (standingState != Standing::writable)
        return false;
    if (exists) {
        engine::Log::Error("[LocalLoader.Open] the key file {} is unreadable; the store is empty, "
                           "so it is kept as a copy and a new key is made",
                           file.string());
        MoveAsideKeyFile(file);
    }
    secret.assign(kSecretSize, 0);
    crypto_aead_xchacha20poly1305_ietf_keygen(secret.data());
    if (!WriteKeyFile(file, secret)) {
        engine::Log::Error("[LocalLoader.Open] cannot write the key file {}; nothing is written "
                           "in this run",
                           file.string());
        standingState = Standing::readOnly;
    }
    return true;
}

std::string LocalLoader::Seal(std::string_view key, const Value& value, std::string& nonce) const {
    std::string plain;
    plain.reserve(value.bytes.size() + 1);
    plain.push_back(static_cast<char>(value.kind));
    plain += value.bytes;
    nonce.assign(kNonceSize, '\0');
    randombytes_buf(nonce.data(), nonce.size());
    std::string sealed(plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES, '\0');
    unsigned long long sealedSize = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        reinterpret_cast<unsigned char*>(sealed.data()), &sealedSize,
        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
        reinterpret_cast<const unsigned char*>(key.data()), key.size(), nullptr,
        reinterpret_cast<const unsigned char*>(nonce.data()), secret.data());
    sodium_memzero(plain.data(), plain.size());
    sealed.resize(sealedSize);
    return sealed;
}

void LocalLoader::Quarantine(const std::string& key, const std::string& nonce,
                             const std::string& sealed, const char* reason) {
    engine::Database& db = engine::Database::Main();
    Transaction transaction(db, "LocalLoader.Quarantine");
    if (!transaction.Begun())
        return;
    bool ok = false;
    {
        Statement keep(db, "INSERT INTO local_store_quarantine(key, nonce, value, reason, time) "
                           "VALUES(?1, ?2, ?3, ?4, ?5);");
        if (keep) {
            keep.Text(1, key);
            keep.Blob(2, nonce);
            keep.Blob(3, sealed);
            keep.Text(4, reason);
            keep.Int64(5, static_cast<int64_t>(std::time(nullptr)));
            ok = keep.Step() == SQLITE_DONE;
        }
    }
    if (ok) {
        Statement drop(db, "DELETE FROM local_store WHERE key = ?1;");
        if (drop) {
            drop.Text(1, key);
            ok = drop.Step() == SQLITE_DONE;
        } else {
            ok = false;
        }
    }
    if (ok && transaction.Commit())
        return;
    engine::Log::Error("[LocalLoader.Quarantine] cannot move '{}' to quarantine: {}", key,
                       db.LastError());
}

std::optional<engine::WriteResult> LocalLoader::HeldBack(std::string_view key) {
    Open();
    switch (standingState) {
    case Standing::writable:
        break;
    case Standing::readOnly:
        return engine::WriteResult(engine::WriteStatus::notWritable);
    case Standing::busy:
    case Standing::keyMissing:
    case Standing::keyWrong:
        return engine::WriteResult(engine::WriteStatus::paused);
    }
    if (pausedKeys.count(key))
        return engine::WriteResult(engine::WriteStatus::paused);
    return std::nullopt;
}

void LocalLoader::PauseWrites(std::string_view key) {
    Open();
    if (pausedKeys.emplace(key).second)
        engine::Log::Error("[LocalLoader.PauseWrites] '{}' is not written again in this run; its "
                           "stored text stays as it is",
                           key);
}

bool LocalLoader::WritesPaused(std::string_view key) {
    return HeldBack(key).has_value();
}

engine::WriteResult LocalLoader::Store(const char* op, std::string_view key, Kind kind,
                                       std::string bytes) {
    if (auto held = HeldBack(key)) {
        values[std::string(key)] = Value{kind, std::move(bytes)};
        return *held;
    }
    Value value{kind, std::move(bytes)};
    std::string nonce;
    std::string sealed = Seal(key, value, nonce);
    engine::Database& db = engine::Database::Main();
    Statement st(db, "INSERT OR REPLACE INTO local_store(key, nonce, value) VALUES(?1, ?2, ?3);");
    if (!st) {
        engine::Log::Error("[LocalLoader.{}] cannot store '{}': {}", op, key, db.LastError());
        return engine::WriteResult::FromSqlite(sqlite3_extended_errcode(db.handle()));
    }
    st.Text(1, key);
    st.Blob(2, nonce);
    st.Blob(3, sealed);
    int rc = st.Step();
    if (rc != SQLITE_DONE) {
        engine::Log::Error("[LocalLoader.{}] cannot store '{}': {}", op, key, sqlite3_errstr(rc));
        return engine::WriteResult::FromSqlite(rc);
    }
    values[std::string(key)] = std::move(value);
    return engine::WriteStatus::saved;
}

engine::WriteResult
LocalLoader::SetStrs(const std::vector<std::pair<std::string, std::string>>& batch) {
    std::optional<engine::WriteResult> held;
    for (const auto& [key, text] : batch)
        if (auto h = HeldBack(key); h && !held)
            held = h;
    if (held) {
        // All or none: one list held back holds back its partner too.
        for (const auto& [key, text] : batch)
            values[key] = Value{Kind::Str, text};
        return *held;
    }
    engine::Database& db = engine::Database::Main();
    Transaction transaction(db, "LocalLoader.SetStrs");
    engine::WriteResult result = transaction.Begun();
    if (!result)
        return result;
    for (const auto& [key, text] : batch) {
        std::string nonce;
        std::string sealed = Seal(key, Value{Kind::Str, text}, nonce);
        Statement st(db,
                     "INSERT OR REPLACE INTO local_store(key, nonce, value) VALUES(?1, ?2, ?3);");
        if (!st) {
            result = engine::WriteResult::FromSqlite(sqlite3_extended_errcode(db.handle()));
            break;
        }
        st.Text(1, key);
        st.Blob(2, nonce);
        st.Blob(3, sealed);
        int rc = st.Step();
        if (rc != SQLITE_DONE) {
            result = engine::WriteResult::FromSqlite(rc);
            break;
        }
    }
    if (result)
        result = transaction.Commit();
    if (result) {
        for (const auto& [key, text] : batch)
            values[key] = Value{Kind::Str, text};
        return result;
    }
    engine::Log::Error("[LocalLoader.SetStrs] cannot store {} values ({}): {}", batch.size(),
                       result.Describe(), db.LastError());
    return result;
}

const LocalLoader::Value* LocalLoader::Find(std::string_view key) {
    Open();
    auto it = values.find(std::string(key));
    return it == values.end() ? nullptr : &it->second;
}

engine::WriteResult LocalLoader::SetStr(std::string_view key, std::string_view value) {
    return Store("SetStr", key, Kind::Str, std::string(value));
}

engine::WriteResult LocalLoader::SetBool(std::string_view key, bool value) {
    return Store("SetBool", key, Kind::Bool, std::string(1, value ? '\1' : '\0'));
}

engine::WriteResult LocalLoader::SetInt(std::string_view key, int32_t value) {
    std::string bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return Store("SetInt", key, Kind::Int, std::move(bytes));
}

engine::WriteResult LocalLoader::SetFloat(std::string_view key, float value) {
    std::string bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return Store("SetFloat", key, Kind::Float, std::move(bytes));
}

std::string LocalLoader::GetStr(std::string_view key, std::string_view defaultValue) {
    const Value* v = Find(key);
    return v && v->kind == Kind::Str ? v->bytes : std::string(defaultValue);
}

bool LocalLoader::GetBool(std::string_view key, bool defaultValue) {
    const Value* v = Find(key);
    return v && v->kind == Kind::Bool && v->bytes.size() == 1 ? v->bytes[0] != '\0' : defaultValue;
}

int32_t LocalLoader::GetInt(std::string_view key, int32_t defaultValue) {
    const Value* v = Find(key);
    if (!v || v->kind != Kind::Int || v->bytes.size() != sizeof(int32_t))
        return defaultValue;
    int32_t out = 0;
    std::memcpy(&out, v->bytes.data(), sizeof out);
    return out;
}

float LocalLoader::GetFloat(std::string_view key, float defaultValue) {
    const Value* v = Find(key);
    if (!v || v->kind != Kind::Float || v->bytes.size() != sizeof(float))
        return defaultValue;
    float out = 0;
    std::memcpy(&out, v->bytes.data(), sizeof out);
    return out;
}

bool LocalLoader::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

std::string LocalLoader::KeepBackup(std::string_view key, std::string_view rawText) {
    std::string backup;
    for (int n = 1;; ++n) {
        backup = std::string(key) + "_BAK" + std::to_string(n);
        if (!HasKey(backup))
            break;
    }
    if (!SetStr(backup, rawText))
        return {};
    return backup;
}

void LocalLoader::DeleteKey(std::string_view key) {
    if (HeldBack(key)) {
        values.erase(std::string(key));
        return;
    }
    values.erase(std::string(key));
    engine::Database& db = engine::Database::Main();
    Statement st(db, "DELETE FROM local_store WHERE key = ?1;");
    if (st) {
        st.Text(1, key);
        if (st.Step() == SQLITE_DONE)
            return;
    }
    engine::Log::Error("[LocalLoader.DeleteKey] cannot delete '{}': {}", key, db.LastError());
}

std::optional<std::string> LocalLoader::GetDecoded(std::string_view key) {
    const Value* v = Find(key);
    if (!v)
        return std::nullopt;
    switch (v->kind) {
    case Kind::Str:
        return v->bytes;
    case Kind::Bool:
        return GetBool(key, false) ? "true" : "false";
    case Kind::Int:
        return std::to_string(GetInt(key, 0));
    case Kind::Float:
        return fmt::format("{}", GetFloat(key, 0.0f));
    }
    return std::nullopt;
}

void LocalLoader::Flush() {
    if (HeldBack({}))
        return;
    sqlite3_wal_checkpoint_v2(engine::Database::Main().handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                              nullptr, nullptr);
}

int LocalLoader::QuarantineCount() {
    if (!Open())
        return 0;
    Statement st(engine::Database::Main().handle(), "SELECT COUNT(*) FROM local_store_quarantine;");
    return st && st.Step() == SQLITE_ROW ? st.ColumnInt(0) : 0;
}
