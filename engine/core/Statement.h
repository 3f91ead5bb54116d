#pragma once

#include "engine/core/WriteResult.h"

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Database;

// A prepared SQLite statement that finalises itself. False when the SQL could
// not be prepared (the connection's LastError() says why). Binds copy what
// they are given, so the arguments may go out of scope before Step.
class Statement {
public:
    Statement(sqlite3* db, const char* sql);
    Statement(const Database& db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return st != nullptr; }
    sqlite3_stmt* get() const { return st; }

    void Text(int i, std::string_view v);
    void Blob(int i, std::string_view v);
    void Int(int i, int v);
    void Int64(int i, int64_t v);
    void Double(int i, double v);

    // One step: SQLITE_ROW while rows come, SQLITE_DONE at the end, else the
    // error code.
    int Step();

    int ColumnInt(int i) const;
    int64_t ColumnInt64(int i) const;
    double ColumnDouble(int i) const;
    // A text column; empty for NULL.
    std::string ColumnText(int i) const;
    // A blob column's bytes; empty for NULL.
    std::string ColumnBytes(int i) const;

private:
    sqlite3_stmt* st = nullptr;
};

// An explicit write transaction (BEGIN IMMEDIATE) that is rolled back unless
// Commit succeeded: a failure anywhere in between, or an early return, leaves
// nothing half written. `context` names the operation in log lines.
class Transaction {
public:
    Transaction(Database& db, const char* context);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // What became of BEGIN: saved when the transaction is open.
    const WriteResult& Begun() const { return begun; }
    // Commits; a commit that fails is rolled back when the transaction ends.
    WriteResult Commit();

private:
    Database& db;
    const char* context;
    WriteResult begun;
    bool open = false;
};

} // namespace engine
