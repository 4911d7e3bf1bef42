#include "foundation/common_framework/db/YbCppSQLite3Exception.h"

#include "platform/Format.h"

#include <array>

YbCppSQLite3Exception::YbCppSQLite3Exception(std::int32_t errorCode, const QString& detail)
    : m_errorCode(errorCode)
    , m_detail(detail)
    , m_errorMessage(platform::format("%s[%d]: %s", errorCodeAsString(errorCode), errorCode, detail))
{
}

QString YbCppSQLite3Exception::errorCodeAsString(std::int32_t errorCode)
{
    static const std::array<const char*, 26> primaryNames = {
        "SQLITE_OK",     "SQLITE_ERROR",  "SQLITE_INTERNAL", "SQLITE_PERM",     "SQLITE_ABORT",
        "SQLITE_BUSY",   "SQLITE_LOCKED", "SQLITE_NOMEM",    "SQLITE_READONLY", "SQLITE_INTERRUPT",
        "SQLITE_IOERR",  "SQLITE_CORRUPT", "SQLITE_NOTFOUND", "SQLITE_FULL",    "SQLITE_CANTOPEN",
        "SQLITE_PROTOCOL", "SQLITE_EMPTY", "SQLITE_SCHEMA",   "SQLITE_TOOBIG",  "SQLITE_CONSTRAINT",
        "SQLITE_MISMATCH", "SQLITE_MISUSE", "SQLITE_NOLFS",   "SQLITE_AUTH",    "SQLITE_FORMAT",
        "SQLITE_RANGE",
    };
    if (errorCode >= 0 && errorCode < static_cast<std::int32_t>(primaryNames.size()))
        return QString::fromLatin1(primaryNames[static_cast<size_t>(errorCode)]);
    switch (errorCode) {
    case 100:
        return QStringLiteral("SQLITE_ROW");
    case 101:
        return QStringLiteral("SQLITE_DONE");
    case kCppSQLiteError:
        return QStringLiteral("CPPSQLITE_ERROR");
    default:
        return QStringLiteral("UNKNOWN_ERROR");
    }
}
