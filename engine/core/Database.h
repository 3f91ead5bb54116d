#pragma once

#include "engine/core/WriteResult.h"

#include <filesystem>
#include <string>

struct sqlite3;

// The player's one SQLite file in the data folder ("wendle.db"), shared by
// the plain preferences and the game's own stores. WAL journal: every
// statement outside an explicit transaction commits on its own, so a killed
// process keeps every write that returned.
//
// Only a file that SQLite reports as not a database, or as corrupt, is moved
// aside (renamed "wendle.db.bad-<time>") and a fresh one started, so nothing
// is overwritten. A healthy file is never moved: one held by another program
// is waited for (the busy timeout) and then opened as busy, a file or folder
// that cannot be written is opened read-only, and only when nothing can be
// opened at all does the game run on an in-memory database. The file is
// created readable by the player only.
namespace engine {

class Database {
public:
    // How the file could be opened, for the rest of this run.
    enum class Mode {
        writable, // read and written as usual
        readOnly, // the values can be read, nothing can be written
        busy,     // another program held the file past the timeout: not read, not written
        memory,   // nothing could be opened: an empty in-memory database
    };

    static Database& Main();
    // Closes the main database (the next Main() opens it again from the
    // current data folder).
    static void CloseMain();
    // How long a statement waits for another connection before it answers
    // busy (2 s by default; tests shorten it).
    static void SetBusyTimeout(int milliseconds);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return db; }
    // Runs SQL without results; errors are logged with `context` and answered false.
    bool Exec(const char* sql, const char* context);
    // The same, answering what became of the write.
    WriteResult Run(const char* sql, const char* context);
    bool IsPersistent() const { return openMode == Mode::writable || openMode == Mode::readOnly; }
    Mode mode() const { return openMode; }
    // What every write answers in this run when the file cannot be written
    // (saved when it can).
    WriteResult StandingResult() const;
    const std::filesystem::path& file() const { return path; }
    // Changes each time a database is opened, so caches know to reload.
    int serial() const { return openSerial; }
    // The last error text of this connection.
    std::string LastError() const;
    // Where the unreadable file found at this open was moved (empty when
    // the file was opened as it was).
    const std::filesystem::path& movedAsideTo() const { return movedAside; }

private:
    explicit Database(std::filesystem::path file);
    int TryOpen(bool readOnly, bool immutable);
    void Close();
    void MoveAside();
    sqlite3* db = nullptr;
    std::filesystem::path path;
    Mode openMode = Mode::memory;
    int openSerial = 0;
    std::filesystem::path movedAside;
};

} // namespace engine
