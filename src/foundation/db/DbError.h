#pragma once

#include "platform/Error.h"

#include <QString>

// Errors of the database wrapper: the code is SQLite's result code (or one of ours below,
// above SQLite's range), the description SQLite's message. Never carries SQL values or keys.
namespace dberror {

inline const QString kDomain = QStringLiteral("tovane.foundation.db");

// Codes of our own, beside SQLite's.
enum Code {
    NotOpen = 1000,       // a statement on a connection that is not open
    UnsupportedValue,     // a bound value with no SQLite form
    FileOperationFailed,  // copying, moving or removing a database file
    Reentrant,            // a queue operation called from inside a block of the same queue
    KeyFailed,            // the connection could not be keyed
};

platform::Error make(int code, const QString& message);

} // namespace dberror
