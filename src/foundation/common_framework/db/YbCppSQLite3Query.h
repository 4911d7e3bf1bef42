#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement of the older framework's SQLite wrapper and its current row. A query
// owns its statement until finalize(), its end, or its destruction; moving a query takes the
// statement along (the target first finishes its own). A query made with no statement is at
// its end. Reading loop: while (!query.eof()) { read columns; query.nextRow(); }
//
// Failures never throw: a failed step logs the error and ends the query; reading a column that
// the result does not have, or reading without a statement, logs the error and gives the null
// value.
class YbCppSQLite3Query {
public:
    YbCppSQLite3Query() = default;
    // Takes ownership of a statement that has been stepped once; `eof` tells whether that step
    // found no row.
    YbCppSQLite3Query(sqlite3* db, sqlite3_stmt* statement, bool eof);
    ~YbCppSQLite3Query();
    YbCppSQLite3Query(YbCppSQLite3Query&& other) noexcept;
    YbCppSQLite3Query& operator=(YbCppSQLite3Query&& other) noexcept;
    YbCppSQLite3Query(const YbCppSQLite3Query&) = delete;
    YbCppSQLite3Query& operator=(const YbCppSQLite3Query&) = delete;

    bool eof() const { return m_eof; }
    void nextRow();
    void finalize();

    int numFields() const { return m_columnCount; }
    // The index of the first column with exactly this name (case-sensitive); -1 when none.
    int fieldIndex(const QString& name) const;
    bool fieldIsNull(int index) const;

    std::int32_t getIntField(int index, std::int32_t nullValue = 0) const;
    double getFloatField(int index, double nullValue = 0.0) const;
    // The column's UTF-8 text; the null value for SQL NULL.
    QString getStringField(int index, const QString& nullValue = {}) const;
    // The column's text bytes, or nothing (a null QByteArray) for SQL NULL.
    QByteArray getTextBytes(int index) const;

private:
    // Whether a row can be read at the index; logs the wrapper's error when not.
    bool checkField(int index) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr; // owned; null when finished
    bool m_eof = true;
    int m_columnCount = 0;
};
