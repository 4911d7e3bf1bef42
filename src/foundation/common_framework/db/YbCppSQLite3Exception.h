#pragma once

#include <QString>

#include <cstdint>

// An SQLite failure of the older framework's wrapper: the result code and the text
// "<code name>[<code>]: <detail>". The wrapper's own checks use code 1000 (CPPSQLITE_ERROR).
class YbCppSQLite3Exception {
public:
    static constexpr std::int32_t kCppSQLiteError = 1000;

    YbCppSQLite3Exception(std::int32_t errorCode, const QString& detail);

    std::int32_t errorCode() const { return m_errorCode; }
    const QString& errorMessage() const { return m_errorMessage; }
    // The detail as SQLite (or the wrapper) gave it; empty when there was none.
    const QString& detail() const { return m_detail; }

    // "SQLITE_OK" ... "SQLITE_RANGE" for 0 to 25, "SQLITE_ROW", "SQLITE_DONE",
    // "CPPSQLITE_ERROR" for 1000, "UNKNOWN_ERROR" for any other code.
    static QString errorCodeAsString(std::int32_t errorCode);

private:
    std::int32_t m_errorCode;
    QString m_detail;
    QString m_errorMessage;
};
