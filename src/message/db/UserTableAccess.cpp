#include "message/db/UserTableAccess.h"

#include "foundation/db/DbQueue.h"
#include "foundation/db/UserDatabaseCalls.h"
#include "foundation/event/UiNotification.h"

UserTableAccess::QueueProvider UserTableAccess::currentUserQueue()
{
    return user_db::currentUserQueue;
}

UserTableAccess::QueueProvider UserTableAccess::currentUserReaderQueue()
{
    return user_db::currentUserReaderQueue;
}

bool UserTableAccess::inDatabase(const std::function<void(DbConnection&)>& block) const
{
    return user_db::inDatabase(m_queue(), block);
}

bool UserTableAccess::inReader(const std::function<void(DbConnection&)>& block) const
{
    return user_db::inDatabase(m_reader ? m_reader() : m_queue(), block);
}

bool UserTableAccess::inTransaction(const std::function<bool(DbConnection&)>& block) const
{
    return user_db::inTransaction(m_queue(), block);
}

bool UserTableAccess::update(const QString& sql, const QVariantList& values) const
{
    return user_db::update(m_queue(), sql, values);
}

qint64 UserTableAccess::firstInteger(const QString& sql, const QVariantList& values) const
{
    return user_db::firstInteger(m_queue(), sql, values);
}

void UserTableAccess::postEvent(std::uint32_t code, const QVariant& exData)
{
    UiNotification event = UiNotification::initWithCode(code, 200);
    event.setExData(exData);
    event.postNotification();
}
