/*
 * Wraps SQLite calls in two objects that clean up in their destructors. A Statement is prepared,
 * bound, stepped and read in that order; a Transaction brackets such writes and rolls back what
 * was not committed.
 */
#include "engine/core/Statement.h"

#include "engine/core/Database.h"

#include <sqlite3.h>

namespace engine {

// Only the first statement in sql is compiled, as no tail pointer is passed.
Statement::Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        st = nullptr;
    }
}

Statement::Statement(const Database& db, const char* sql) : Statement(db.handle(), sql) {}

Statement::~Statement() {
    sqlite3_finalize(st);
}

// Parameters count from 1; the columns read below count from 0.
void Statement::Text(int i, std::string_view v) {
    sqlite3_bind_text(st, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

void Statement::Blob(int i, std::string_view v) {
    sqlite3_bind_blob(st, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

void Statement::Int(int i, int v) {
    sqlite3_bind_int(st, i, v);
}

void Statement::Int64(int i, int64_t v) {
    sqlite3_bind_int64(st, i, static_cast<sqlite3_int64>(v));
}

void Statement::Double(int i, double v) {
    sqlite3_bind_double(st, i, v);
}

int Statement::Step() {
    return st ? sqlite3_step(st) : SQLITE_MISUSE;
}

int Statement::ColumnInt(int i) const {
    return sqlite3_column_int(st, i);
}

int64_t Statement::ColumnInt64(int i) const {
    return static_cast<int64_t>(sqlite3_column_int64(st, i));
}

double Statement::ColumnDouble(int i) const {
    return sqlite3_column_double(st, i);
}

std::string Statement::ColumnText(int i) const {
    // The text is fetched before its byte count, because the fetch may convert the value and
    // change its length.
    const unsigned char* text = sqlite3_column_text(st, i);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(st, i)))
                : std::string();
}

std::string Statement::ColumnBytes(int i) const {
    const void* p = sqlite3_column_blob(st, i);
    int n = sqlite3_column_bytes(st, i);
    return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
}

Transaction::Transaction(Database& database, const char* operation)
    : db(database), context(operation), begun(database.Run("BEGIN IMMEDIATE;", operation)),
      open(static_cast<bool>(begun)) {}

// ROLLBACK outside a transaction is an error, and autocommit is back on once SQLite has ended it.
Transaction::~Transaction() {
    // A full disk may have ended the transaction already.
    if (open && !sqlite3_get_autocommit(db.handle()))
        db.Exec("ROLLBACK;", context);
}

// A failed BEGIN is answered with its own result. A failed COMMIT leaves open set, which makes the
// destructor roll back.
WriteResult Transaction::Commit() {
    if (!open)
        return begun;
    WriteResult result = db.Run("COMMIT;", context);
    if (result)
        open = false;
    return result;
}

} // namespace engine
