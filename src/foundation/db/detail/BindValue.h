#pragma once

#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace dbdetail {

// Binds one value to the statement's parameter at `position` (from 1) in the SQLite type that
// keeps it: NULL, a 64-bit integer (unsigned ids above the signed range keep their bits), a
// real, a blob for bytes, else UTF-8 text. Answers SQLite's result code, or SQLITE_MISMATCH
// for a value with no text form (a dictionary, a list), which is never stored as empty text.
int bindValue(sqlite3_stmt* statement, int position, const QVariant& value);
// Says which value bindValue refused and of what type it is.
QString mismatchMessage(int position, const QVariant& value);

} // namespace dbdetail
