#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>

class DbConnection;
class DbQueue;
class DbResultSet;

// How the group stores reach the current user's database.
namespace group_db {

// Runs the block on the user database's queue and waits (at once when already on it); false
// (block not run) before a login.
bool inDatabase(const std::function<void(DbConnection&)>& block);
// The same through the queue's plain entry, never the re-entrant shortcut: not from inside a
// block of that queue.
bool inDatabaseOnMainThread(const std::function<void(DbConnection&)>& block);
// Runs the statements of the block in one transaction that commits whatever they answered (a
// failed statement does not undo the others): true when the transaction committed and the
// block answered true.
bool inCommittedTransaction(const std::function<bool(DbConnection&)>& block);

// One table's upgrade on a connection of its own: makes the table from the user template when
// the database lacks it, then runs `steps(made)` (the steps for a table made just now are
// none: it is the template's), all in one transaction committed only when every statement
// succeeded.
bool upgradeTable(const QString& table, const std::function<QStringList(bool made)>& steps);

inline QVariant u32(quint32 value)
{
    return QVariant::fromValue<qint64>(value);
}
inline QVariant u64(quint64 value)
{
    return QVariant::fromValue<quint64>(value);
}

// A column by name, NULL as 0 or "".
quint32 columnU32(const DbResultSet& row, const QString& column);
qint64 columnI64(const DbResultSet& row, const QString& column);
QString columnText(const DbResultSet& row, const QString& column);
// The leading decimal digits of a text key as a number ("123-u" gives 123).
quint32 leadingNumber(const QString& key);

// "?,?,...,?" for `count` values.
QString placeholders(qsizetype count);

} // namespace group_db
