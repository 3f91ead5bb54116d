#include "engine/core/Database.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SafeFile.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>

namespace engine {
namespace {
std::unique_ptr<Database>& MainSlot() {
    static std::unique_ptr<Database> main;
    return main;
}
int serialCounter = 0;
int busyTimeoutMs = 2000;

std::string Stamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Only these mean the file itself is not a usable database.
bool IsDamaged(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A new file is made readable by the player only before SQLite opens it;
// its journal files take the same permissions.
void CreatePrivately(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
}

// The kill-safety fault point: with WENDLE_DIE_AFTER_COMMIT=N in the
// environment, the process kills itself (SIGKILL: nothing is cleaned up, as
// when the system ends it) right after this run's Nth commit to the file has
// reached it. A test steps N through every commit of a save. Counted across
// reopenings of the file; the hook replaces SQLite's automatic checkpoints,
// which such a short run does not need.
long long DieAfterCommit() {
    static const long long limit = [] {
        const char* text = std::getenv("WENDLE_DIE_AFTER_COMMIT");
        return text ? std::atoll(text) : 0LL;
    }();
    return limit;
}

int CountCommit(void*, sqlite3*, const char*, int) {
    static long long commits = 0;
    if (++commits >= DieAfterCommit())
        std::raise(SIGKILL);
    return SQLITE_OK;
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

void Database::SetBusyTimeout(int milliseconds) {
    busyTimeoutMs = milliseconds;
}

Database::Database(std::filesystem::path file) : path(std::move(file)) {
    openSerial = ++serialCounter;
    CreatePrivately(path);
    int rc = TryOpen(false, false);
    if (rc == SQLITE_OK) {
        openMode = sqlite3_db_readonly(db, "main") == 1 ? Mode::readOnly : Mode::writable;
        if (openMode == Mode::readOnly)
            Log::Error("[Database.Open] {} cannot be written; it is read and nothing is kept "
                       "after this run",
                       path.string());
        return;
    }
    if (IsDamaged(rc)) {
        Log::Error("[Database.Open] {} is not a readable database ({}); it is kept as a copy and "
                   "a new one is started",
                   path.string(), sqlite3_errstr(rc));
        Close();
        MoveAside();
        CreatePrivately(path);
        rc = TryOpen(false, false);
        if (rc == SQLITE_OK) {
            openMode = Mode::writable;
            return;
        }
    }
    if (IsBusy(rc)) {
        // A healthy file in use elsewhere is left exactly as it is.
        Log::Error("[Database.Open] {} is in use by another program ({}); nothing is read or "
                   "written in this run",
                   path.string(), sqlite3_errstr(rc));
        Close();
        sqlite3_open(":memory:", &db);
        openMode = Mode::busy;
        return;
    }
    // Not writable (a read-only folder or file): read what is there.
    Close();
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) > 0) {
        int ro = TryOpen(true, false);
        if (ro != SQLITE_OK) {
            Close();
            // A WAL file in a folder that cannot be written cannot get its
            // shared-memory file; nothing else writes it while we hold the
            // folder, so it may be read as unchanging.
            ro = TryOpen(true, true);
        }
        if (ro == SQLITE_OK) {
            Log::Error("[Database.Open] {} cannot be written ({}); it is read and nothing is kept "
                       "after this run",
                       path.string(), sqlite3_errstr(rc));
            openMode = Mode::readOnly;
            return;
        }
        Close();
        if (IsBusy(ro)) {
            sqlite3_open(":memory:", &db);
            openMode = Mode::busy;
            return;
        }
    }
    Log::Error("[Database.Open] cannot open {} ({}); settings will not be kept after this run",
               path.string(), sqlite3_errstr(rc));
    sqlite3_open(":memory:", &db);
    openMode = Mode::memory;
}

Database::~Database() {
    Close();
}

void Database::Close() {
    if (db)
        sqlite3_close_v2(db);
    db = nullptr;
}

int Database::TryOpen(bool readOnly, bool immutable) {
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::string name = path.string();
    if (immutable) {
        flags |= SQLITE_OPEN_URI;
        char* uri = sqlite3_mprintf("file:%s?immutable=1", name.c_str());
        name = uri ? uri : "";
        sqlite3_free(uri);
    }
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_busy_timeout(db, busyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    if (!readOnly) {
        // WAL with NORMAL sync keeps every committed write across a killed process.
        rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
        if (DieAfterCommit() > 0)
            sqlite3_wal_hook(db, &CountCommit, nullptr);
    }
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &check, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        rc = text && std::strcmp(reinterpret_cast<const char*>(text), "ok") == 0 ? SQLITE_OK
                                                                                 : SQLITE_CORRUPT;
    }
    sqlite3_finalize(check);
    return rc;
}

void Database::MoveAside() {
    std::string stamp = Stamp();
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path from = path.string() + suffix;
        std::error_code ec;
        if (!std::filesystem::exists(from, ec))
            continue;
        std::string error;
        std::filesystem::path to =
            engine::MoveAside(from, path.string() + ".bad-" + stamp, suffix, &error);
        if (to.empty()) {
            Log::Error("[Database.Open] cannot move {} aside: {}", from.string(), error);
        } else {
            Log::Error("[Database.Open] the unreadable file was kept as {}", to.string());
            if (*suffix == 0)
                movedAside = to;
        }
    }
}

bool Database::Exec(const char* sql, const char* context) {
    return static_cast<bool>(Run(sql, context));
}

WriteResult Database::Run(const char* sql, const char* context) {
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        Log::Error("[{}] {}", context, error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        return WriteResult::FromSqlite(rc);
    }
    return WriteStatus::saved;
}

WriteResult Database::StandingResult() const {
    switch (openMode) {
    case Mode::writable:
        return WriteStatus::saved;
    case Mode::readOnly:
    case Mode::memory:
        return WriteStatus::notWritable;
    case Mode::busy:
        return WriteStatus::paused;
    }
    return WriteStatus::failed;
}

std::string Database::LastError() const {
    return db ? sqlite3_errmsg(db) : "cannot open the file";
}

} // namespace engine
