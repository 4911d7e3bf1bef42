#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>

class DbConnection;

// How the friends module's stores reach the current user's database.
namespace sns_db {

// Runs the block on the user database's queue and waits (at once when already on it); false
// (block not run) before a login.
bool inDatabase(const std::function<void(DbConnection&)>& block);
// Runs the block in one transaction on that queue: committed when it answers true, rolled
// back when it answers false. True when it committed.
bool inTransaction(const std::function<bool(DbConnection&)>& block);

inline QVariant u64(std::uint64_t value)
{
    return QVariant::fromValue<quint64>(value);
}

} // namespace sns_db
