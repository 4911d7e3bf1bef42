#pragma once

#include "foundation/common_framework/db/YbCppSQLite3Query.h"

#include <QString>
#include <QVariantList>

struct sqlite3;
struct sqlite3_mutex;

// One SQLite connection of the older framework's wrapper. Every failure throws a
// YbCppSQLite3Exception, which the database objects catch and log.
class YbCppSQLite3DB {
public:
    YbCppSQLite3DB() = default;
    ~YbCppSQLite3DB();
    YbCppSQLite3DB(const YbCppSQLite3DB&) = delete;
    YbCppSQLite3DB& operator=(const YbCppSQLite3DB&) = delete;

    // Opens (or creates) the file in serialized threading mode, so the connection has a mutex.
    void open(const QString& path);
    void close();

    // Runs one or more statements without values; answers the rows changed by the last one.
    int execDML(const QString& sql);
    // Runs one statement with its values bound in order; answers the rows it changed.
    int execDML(const QString& sql, const QVariantList& bindings);
    // Prepares one statement, binds its values and steps it once.
    YbCppSQLite3Query execQuery(const QString& sql, const QVariantList& bindings = {});

    sqlite3* handle() const { return m_db; }
    sqlite3_mutex* mutex() const;

private:
    [[noreturn]] void raise(int code) const;

    sqlite3* m_db = nullptr; // owned
};
