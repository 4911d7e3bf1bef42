#include "message/db/UserTableAccess.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/DbQueue.h"
#include "foundation/event/UiNotification.h"

#include "shell/core/InterfaceFactory.h"

UserTableAccess::QueueProvider UserTableAccess::currentUserQueue()
{
    return []() -> std::shared_ptr<DbQueue> {
        const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
        return database ? database->userDatabaseQueue() : nullptr;
    };
}

bool UserTableAccess::inDatabase(const std::function<void(DbConnection&)>& block) const
{
    const std::shared_ptr<DbQueue> queue = m_queue();
    if (!queue)
        return false;
    queue->inDatabase(block);
    return true;
}

bool UserTableAccess::inTransaction(const std::function<bool(DbConnection&)>& block) const
{
    const std::shared_ptr<DbQueue> queue = m_queue();
    if (!queue)
        return false;
    return static_cast<bool>(queue->inTransaction([&](DbConnection& db, bool& rollback) { rollback = !block(db); }));
}

bool UserTableAccess::update(const QString& sql, const QVariantList& values) const
{
    bool done = false;
    inDatabase([&](DbConnection& db) { done = static_cast<bool>(db.executeUpdate(sql, values)); });
    return done;
}

qint64 UserTableAccess::firstInteger(const QString& sql, const QVariantList& values) const
{
    qint64 result = 0;
    inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(sql, values);
        if (rows && rows.value().next())
            result = rows.value().int64(0);
    });
    return result;
}

void UserTableAccess::postEvent(std::uint32_t code, const QVariant& exData)
{
    UiNotification event = UiNotification::initWithCode(code, 200);
    event.setExData(exData);
    event.postNotification();
}
