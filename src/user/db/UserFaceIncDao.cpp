#include "user/db/UserFaceIncDao.h"

#include "foundation/db/DatabaseInterfaceInstance.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Log.h"

namespace {

QVariant uidValue(std::uint64_t uid)
{
    return QVariant::fromValue<quint64>(uid);
}

platform::Status writeIncrement(DbConnection& db, const UserFaceInc& increment)
{
    return db.executeUpdate(QStringLiteral("INSERT OR REPLACE INTO userfaceincrement(uid, avatar_updatetime, "
                                           "show_updatetime, type) VALUES(?, ?, ?, ?);"),
                            {uidValue(increment.uid), QVariant::fromValue<quint64>(increment.avatarUpdatetime),
                             QVariant::fromValue<quint64>(increment.showUpdatetime),
                             QVariant::fromValue<qint64>(increment.eFaceType)});
}

} // namespace

UserFaceIncDao& UserFaceIncDao::instance()
{
    static UserFaceIncDao dao([]() -> std::shared_ptr<DbQueue> {
        const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
        return database ? database->userDatabaseQueue() : nullptr;
    });
    return dao;
}

UserFaceIncDao::UserFaceIncDao(UserDao::QueueProvider queue) : m_queue(std::move(queue)) {}

std::optional<UserFaceInc> UserFaceIncDao::getUserFaceIncrementByUid(std::uint64_t uid) const
{
    std::optional<UserFaceInc> increment;
    if (const auto queue = m_queue()) {
        queue->inDatabase([&](DbConnection& db) {
            auto rows = db.executeQuery(QStringLiteral("select * from userfaceincrement where uid=?"), {uidValue(uid)});
            if (rows && rows.value().next())
                increment = pickRecord(rows.value());
        });
    }
    return increment;
}

QHash<std::uint64_t, UserFaceInc> UserFaceIncDao::getUserFaceIncrementByArrayUid(const QList<std::uint64_t>& uids) const
{
    QHash<std::uint64_t, UserFaceInc> found;
    for (const std::uint64_t uid : uids) {
        if (const std::optional<UserFaceInc> increment = getUserFaceIncrementByUid(uid))
            found.insert(uid, *increment);
    }
    return found;
}

std::uint64_t UserFaceIncDao::maximum(const QString& sql) const
{
    std::uint64_t value = 0;
    if (const auto queue = m_queue()) {
        queue->inDatabase([&](DbConnection& db) {
            auto rows = db.executeQuery(sql);
            if (rows && rows.value().next())
                value = static_cast<std::uint64_t>(rows.value().int64(0));
        });
    }
    return value;
}

std::uint64_t UserFaceIncDao::getLastUserAvatarUpdateTime() const
{
    return maximum(QStringLiteral("select max(avatar_updatetime) from userfaceincrement"));
}

std::uint64_t UserFaceIncDao::getLastUserShowUpdateTime() const
{
    return maximum(QStringLiteral("select max(show_updatetime) from userfaceincrement"));
}

bool UserFaceIncDao::addUserFaceIncrement(const std::optional<UserFaceInc>& increment) const
{
    if (!increment)
        return true;
    const auto queue = m_queue();
    if (!queue)
        return false;
    bool done = false;
    queue->inDatabase([&](DbConnection& db) { done = static_cast<bool>(writeIncrement(db, *increment)); });
    return done;
}

bool UserFaceIncDao::saveUserFaceIncrement(const QList<UserFaceInc>& increments, unsigned options) const
{
    if (increments.isEmpty())
        return true;
    const auto queue = m_queue();
    if (!queue) {
        LOG_ERROR("UserFaceIncDao: no user database");
        return false;
    }
    bool allUpdated = true;
    const platform::Status committed = queue->inTransaction([&](DbConnection& db, bool&) {
        for (const UserFaceInc& increment : increments) {
            auto rows = db.executeQuery(QStringLiteral("SELECT uid from userfaceincrement WHERE uid=?;"),
                                        {uidValue(increment.uid)});
            const bool exists = rows && rows.value().next();
            if (rows)
                rows.value().close();
            const std::pair<unsigned, QString> steps[] = {
                {kAvatarTime, QStringLiteral("UPDATE userfaceincrement SET avatar_updatetime=?, type=? WHERE uid=?;")},
                {kShowTime, QStringLiteral("UPDATE userfaceincrement SET show_updatetime=?, type=? WHERE uid=?;")},
            };
            for (const auto& [bit, update] : steps) {
                if (!(options & bit))
                    continue;
                if (!exists) {
                    // A new row is written whole; its answer does not count against the list.
                    (void)writeIncrement(db, increment);
                    continue;
                }
                const std::uint64_t time = bit == kAvatarTime ? increment.avatarUpdatetime : increment.showUpdatetime;
                if (!db.executeUpdate(update, {QVariant::fromValue<quint64>(time),
                                               QVariant::fromValue<qint64>(increment.eFaceType), uidValue(increment.uid)}))
                    allUpdated = false;
            }
        }
    });
    return allUpdated && static_cast<bool>(committed);
}

bool UserFaceIncDao::existShowForUid(std::uint64_t uid) const
{
    const std::optional<UserFaceInc> increment = getUserFaceIncrementByUid(uid);
    return increment && increment->showUpdatetime != 0;
}

bool UserFaceIncDao::databaseUpdateDao(std::int64_t) const
{
    return true;
}

UserFaceInc UserFaceIncDao::pickRecord(const DbResultSet& row)
{
    UserFaceInc increment;
    increment.uid = static_cast<std::uint64_t>(row.int64(row.columnIndex(QStringLiteral("uid"))));
    increment.avatarUpdatetime =
        static_cast<std::uint32_t>(row.int64(row.columnIndex(QStringLiteral("avatar_updatetime"))));
    increment.showUpdatetime = static_cast<std::uint32_t>(row.int64(row.columnIndex(QStringLiteral("show_updatetime"))));
    increment.eFaceType = static_cast<std::int32_t>(row.int64(row.columnIndex(QStringLiteral("type"))));
    return increment;
}
