#pragma once

#include "platform/Result.h"

#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace dbdetail {

// One prepared statement, finalized when the last holder (a statement object or the result
// sets it produced) lets go.
class StatementHandle {
public:
    StatementHandle(sqlite3* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}
    ~StatementHandle();
    StatementHandle(const StatementHandle&) = delete;
    StatementHandle& operator=(const StatementHandle&) = delete;

    sqlite3* db() const { return m_db; }
    sqlite3_stmt* stmt() const { return m_stmt; }

    // Resets the statement and binds the values to its parameters in order. The count must
    // match the statement's parameters, so a value is never silently left out.
    platform::Status bind(const QVariantList& values);
    void reset();

    // The connection's current error.
    platform::Error lastError() const;

private:
    sqlite3* m_db;       // not owned; the connection outlives its statements
    sqlite3_stmt* m_stmt; // owned
};

} // namespace dbdetail
