#include "engine/core/Database.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <ctime>
#include <memory>
#include <sqlite3.h>

namespace engine {
namespace {
std::unique_ptr<Database>& MainSlot() {
    static std::unique_ptr<Database> main;
    return main;
}
int serialCounter = 0;

std::string Stamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}
} // namespace

Database& Database::Main() {
    auto& slot = MainSlot();
    if (!slot)
        slot.reset(new Database(Paths::DataDir() / "wendle.db"));
    return *slot;
}

void Database::CloseMain() {
    MainSlot().reset();
}

Database::Database(std::filesystem::path file) : path(std::move(file)) {
    openSerial = ++serialCounter;
    if (TryOpen()) {
        persistent = true;
        return;
    }
    Log::Error("[Database.Open] {} is not a readable database ({}); it is kept as a copy and a "
               "new one is started",
               path.string(), LastError());
    if (db) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
    MoveAside();
    if (TryOpen()) {
        persistent = true;
        return;
    }
    Log::Error("[Database.Open] cannot open {} ({}); settings will not be kept after this run",
               path.string(), LastError());
    if (db) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
    sqlite3_open(":memory:", &db);
}

Database::~Database() {
    if (db)
        sqlite3_close_v2(db);
}

bool Database::TryOpen() {
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db, 2000);
    sqlite3_extended_result_codes(db, 1);
    // WAL with NORMAL sync keeps every committed write across a killed process.
    if (!Exec("PRAGMA journal_mode=WAL;", "Database.Open") ||
        !Exec("PRAGMA synchronous=NORMAL;", "Database.Open"))
        return false;
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &check, nullptr) != SQLITE_OK)
        return false;
    bool ok = sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    return ok;
}

void Database::MoveAside() {
    std::string stamp = Stamp();
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path from = path.string() + suffix;
        std::error_code ec;
        if (!std::filesystem::exists(from, ec))
            continue;
        std::filesystem::path to = path.string() + ".bad-" + stamp + suffix;
        for (int n = 1; std::filesystem::exists(to, ec); ++n)
            to = path.string() + ".bad-" + stamp + "-" + std::to_string(n) + suffix;
        std::filesystem::rename(from, to, ec);
        if (ec)
            Log::Error("[Database.Open] cannot move {} aside: {}", from.string(), ec.message());
        else
            Log::Error("[Database.Open] the unreadable file was kept as {}", to.string());
    }
}

bool Database::Exec(const char* sql, const char* context) {
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        Log::Error("[{}] {}", context, error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        return false;
    }
    return true;
}

std::string Database::LastError() const {
    return db ? sqlite3_errmsg(db) : "cannot open the file";
}

} // namespace engine
