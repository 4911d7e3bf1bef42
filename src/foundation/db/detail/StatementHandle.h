#pragma once

#include "platform/Result.h"

#include <QHash>
#include <QString>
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

    // Resets the statement (when it has run since its last reset) and binds the values to its
    // parameters in order. The count must match the statement's parameters, so a value is never
    // silently left out.
    platform::Status bind(const QVariantList& values);
    // One step of the statement; every step goes through here, so bind() knows whether a reset
    // is due.
    int step();
    void reset();

    // The connection's current error.
    platform::Error lastError() const;

    // The first column of this name, compared without case, or -1. Readers look columns up by
    // name on every row, so the names are read from SQLite once per run of the statement.
    int columnIndex(const QString& name) const;

private:
    sqlite3* m_db;       // not owned; the connection outlives its statements
    sqlite3_stmt* m_stmt; // owned
    bool m_steppedSinceReset = false;
    // Case-folded column names; emptied when the statement is bound again, since a re-run may
    // be re-prepared by SQLite against a changed schema.
    mutable QHash<QString, int> m_columnsByFoldedName;
};

} // namespace dbdetail
