#include "group/db/detail/GroupDatabase.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/UserDatabaseCalls.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Log.h"

namespace group_db {

bool inDatabase(const std::function<void(DbConnection&)>& block)
{
    return user_db::inDatabase(user_db::currentUserQueue(), block);
}

bool inDatabaseOnMainThread(const std::function<void(DbConnection&)>& block)
{
    const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
    const auto queue = database ? database->userDatabaseQueue() : nullptr;
    if (!queue)
        return false;
    queue->inDatabaseOnMainThread(block);
    return true;
}

bool inCommittedTransaction(const std::function<bool(DbConnection&)>& block)
{
    const auto queue = user_db::currentUserQueue();
    if (!queue)
        return false;
    bool all = false;
    const platform::Status committed = queue->inTransaction([&](DbConnection& db, bool&) { all = block(db); });
    if (!committed)
        LOG_ERROR("group store transaction failed: %@", committed.error().localizedDescription());
    return committed && all;
}

bool upgradeTable(const QString& table, const std::function<QStringList(bool made)>& steps)
{
    return user_db::upgradeTablesFromUserTemplate(
        {table}, [&](const QStringList& made) { return steps(made.contains(table)); }, "group store");
}

quint32 columnU32(const DbResultSet& row, const QString& column)
{
    return static_cast<quint32>(row.value(column).toLongLong());
}

qint64 columnI64(const DbResultSet& row, const QString& column)
{
    return row.value(column).toLongLong();
}

QString columnText(const DbResultSet& row, const QString& column)
{
    const QVariant value = row.value(column);
    return value.isNull() ? QString() : value.toString();
}

quint32 leadingNumber(const QString& key)
{
    qsizetype digits = 0;
    while (digits < key.size() && key.at(digits).isDigit() && key.at(digits).unicode() < 128)
        ++digits;
    return static_cast<quint32>(key.left(digits).toULongLong());
}

QString placeholders(qsizetype count)
{
    QString marks;
    marks.reserve(count * 2);
    for (qsizetype i = 0; i < count; ++i)
        marks += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    return marks;
}

} // namespace group_db
