#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

class DbConnection;
class DbQueue;

// The synchronous one-block calls the stores make on the current user's database, on a queue
// that may be missing (no user logged in): without one, nothing runs and each answers false
// or 0.
namespace user_db {

// The registry's user database queue, taken anew on each call so that after a new login it is
// the new user's; nothing before a login.
std::shared_ptr<DbQueue> currentUserQueue();
// The read-only connection beside it, whose reads run while the queue's blocks do; the queue
// itself when the database has no reader. Only for reads that may miss what the queue's block
// under way writes.
std::shared_ptr<DbQueue> currentUserReaderQueue();

// Runs the block on the queue and waits; false (block not run) without a queue.
bool inDatabase(const std::shared_ptr<DbQueue>& queue, const std::function<void(DbConnection&)>& block);
// Runs the block in one transaction, rolled back when it answers false; false without a queue
// or when the transaction failed or was rolled back.
bool inTransaction(const std::shared_ptr<DbQueue>& queue, const std::function<bool(DbConnection&)>& block);
// One statement in one block; whether it ran.
bool update(const std::shared_ptr<DbQueue>& queue, const QString& sql, const QVariantList& values);
// The first column of the first row as an integer (a count, an id); 0 without a row or a queue.
qint64 firstInteger(const std::shared_ptr<DbQueue>& queue, const QString& sql, const QVariantList& values);

// A module's upgrade of its tables in the current user's database, on a connection of its own
// (opened with the database's encryption): first the tables of `tables` that the database lacks,
// made from the user template (as current as a new database's), then `steps(made)`, given the
// tables made just now. One transaction, committed only when every statement succeeded; false
// without a user database. `module` names the module in the log.
bool upgradeTablesFromUserTemplate(const QStringList& tables,
                                   const std::function<QStringList(const QStringList& made)>& steps, const char* module);

} // namespace user_db
