/*
 * Sorts SQLite result codes and errno values into the few outcomes a caller acts on, and names
 * each outcome for logs. A code without a case of its own counts as failed, so an unknown error is
 * never taken for success.
 */
#include "engine/core/WriteResult.h"

#include <cerrno>
#include <sqlite3.h>

namespace engine {

WriteResult WriteResult::FromSqlite(int resultCode) {
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY, so it is reported as busy.
    switch (resultCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
        return WriteStatus::saved;
    case SQLITE_FULL:
        return WriteStatus::diskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return WriteStatus::busy;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return WriteStatus::notWritable;
    default:
        return WriteStatus::failed;
    }
}

WriteResult WriteResult::FromErrno(int error) {
    switch (error) {
    case 0:
        return WriteStatus::saved;
    case ENOSPC:
    case EDQUOT:
        return WriteStatus::diskFull;
    case EROFS:
    case EACCES:
    case EPERM:
        return WriteStatus::notWritable;
    default:
        return WriteStatus::failed;
    }
}

const char* WriteResult::Describe() const {
    switch (status) {
    case WriteStatus::saved:
        return "saved";
    case WriteStatus::diskFull:
        return "disk full";
    case WriteStatus::busy:
        return "database in use by another program";
    case WriteStatus::failed:
        return "write failed";
    case WriteStatus::notWritable:
        return "data folder not writable";
    case WriteStatus::paused:
        return "saving paused";
    }
    return "write failed";
}

} // namespace engine
