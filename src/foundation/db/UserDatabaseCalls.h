#pragma once

#include <QString>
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

// Runs the block on the queue and waits; false (block not run) without a queue.
bool inDatabase(const std::shared_ptr<DbQueue>& queue, const std::function<void(DbConnection&)>& block);
// Runs the block in one transaction, rolled back when it answers false; false without a queue
// or when the transaction failed or was rolled back.
bool inTransaction(const std::shared_ptr<DbQueue>& queue, const std::function<bool(DbConnection&)>& block);
// One statement in one block; whether it ran.
bool update(const std::shared_ptr<DbQueue>& queue, const QString& sql, const QVariantList& values);
// The first column of the first row as an integer (a count, an id); 0 without a row or a queue.
qint64 firstInteger(const std::shared_ptr<DbQueue>& queue, const QString& sql, const QVariantList& values);

} // namespace user_db
