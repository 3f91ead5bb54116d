#pragma once

#include <filesystem>
#include <string>

struct sqlite3;

// The player's one SQLite file in the data folder ("wendle.db"), shared by
// the plain preferences and the game's own stores. WAL journal: every
// statement outside an explicit transaction commits on its own, so a killed
// process keeps every write that returned.
//
// A file that is not a readable database is moved aside (renamed
// "wendle.db.bad-<time>") and a fresh one is started, so nothing is
// overwritten; if no file can be opened at all the game runs on an in-memory
// database and says so in the log.
namespace engine {

class Database {
public:
    static Database& Main();
    // Closes the main database (the next Main() opens it again from the
    // current data folder).
    static void CloseMain();

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return db; }
    // Runs SQL without results; errors are logged with `context` and answered false.
    bool Exec(const char* sql, const char* context);
    bool IsPersistent() const { return persistent; }
    const std::filesystem::path& file() const { return path; }
    // Changes each time a database is opened, so caches know to reload.
    int serial() const { return openSerial; }
    // The last error text of this connection.
    std::string LastError() const;

private:
    explicit Database(std::filesystem::path file);
    bool TryOpen();
    void MoveAside();
    sqlite3* db = nullptr;
    std::filesystem::path path;
    bool persistent = false;
    int openSerial = 0;
};

} // namespace engine
