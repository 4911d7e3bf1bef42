#include "user/db/UserDao.h"

#include "user/db/detail/UserInfoColumns.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/TemplateTables.h"
#include "foundation/event/UiNotification.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include <QDir>

using namespace user_detail;

namespace {

constexpr qsizetype kMaxBoundUids = 500;

QString joinedPlaceholders(qsizetype count)
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), count);
    return marks.join(QLatin1Char(','));
}

QString insertSql(const QStringList& columns)
{
    return QStringLiteral("INSERT INTO info (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
        + joinedPlaceholders(columns.size()) + QLatin1Char(')');
}

QString updateSql(const QStringList& columns)
{
    return QStringLiteral("UPDATE info SET ") + columns.join(QStringLiteral("=?, ")) + QStringLiteral("=? WHERE uid=?");
}

void postChange(std::uint32_t typeCode, std::uint64_t uid)
{
    UiNotification event = UiNotification::initWithCode(typeCode, 200);
    event.setExData(QVariant::fromValue<quint64>(uid));
    event.postNotification();
}

} // namespace

UserDao& UserDao::instance()
{
    static UserDao dao([]() -> std::shared_ptr<DbQueue> {
        const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
        return database ? database->userDatabaseQueue() : nullptr;
    });
    return dao;
}

UserDao::UserDao(QueueProvider queue) : m_queue(std::move(queue)) {}

bool UserDao::inDatabase(const DbQueue::Block& block) const
{
    const std::shared_ptr<DbQueue> queue = m_queue();
    if (!queue) {
        LOG_ERROR("UserDao: no user database");
        return false;
    }
    queue->inDatabase(block);
    return true;
}

bool UserDao::saveUserInfo(const DetailUserInfo& info) const
{
    return isUserExist(info) ? updateUserInfo(info) : addUserInfo(info);
}

bool UserDao::isUserExist(const DetailUserInfo& info) const
{
    bool exists = false;
    inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("select * from info where uid = ?"),
                                    {QVariant::fromValue<quint64>(info.qwUid)});
        exists = rows && rows.value().next();
    });
    return exists;
}

bool UserDao::addUserInfo(const DetailUserInfo& info) const
{
    bool done = false;
    inDatabase([&](DbConnection& db) {
        done = static_cast<bool>(db.executeUpdate(insertSql(fullColumns()), columnValues(info, fullColumns())));
        if (!done)
            LOG_ERROR("addUserInfo:%@", db.lastErrorMessage());
    });
    return done;
}

bool UserDao::updateUserInfo(const DetailUserInfo& info) const
{
    static const QStringList columns = [] {
        QStringList all = fullColumns();
        all.removeAll(QStringLiteral("uid"));
        all.removeAll(QStringLiteral("notename"));
        return all;
    }();
    bool done = false;
    inDatabase([&](DbConnection& db) {
        QVariantList values = columnValues(info, columns);
        values.append(QVariant::fromValue<quint64>(info.qwUid));
        done = static_cast<bool>(db.executeUpdate(updateSql(columns), values));
        if (!done)
            LOG_ERROR("updateUserInfo:%@", db.lastErrorMessage());
    });
    return done;
}

bool UserDao::saveAllUserInfo(const QList<DetailUserInfoPtr>& infos) const
{
    return saveAllInMode(infos, DetailUserInfo::MergeCompleteProfile);
}

bool UserDao::saveAllTagListUserInfo(const QList<DetailUserInfoPtr>& infos) const
{
    return saveAllInMode(infos, DetailUserInfo::MergeFriendList);
}

bool UserDao::saveAllDeptUserInfo(const QList<DetailUserInfoPtr>& infos) const
{
    return saveAllInMode(infos, DetailUserInfo::MergeDepartmentStaff);
}

bool UserDao::saveAllStudentUserInfo(const QList<DetailUserInfoPtr>& infos) const
{
    return saveAllInMode(infos, DetailUserInfo::MergeClassStudents);
}

bool UserDao::saveAllMasterUserInfo(const QList<DetailUserInfoPtr>& infos) const
{
    return saveAllInMode(infos, DetailUserInfo::MergeClassMasters);
}

bool UserDao::saveAllGuardianUserInfo(const QList<DetailUserInfoPtr>& infos) const
{
    return saveAllInMode(infos, DetailUserInfo::MergeGuardians);
}

bool UserDao::saveAllInMode(const QList<DetailUserInfoPtr>& infos, int mode) const
{
    const BatchColumns* columns = batchColumns(mode);
    if (!columns)
        return false;
    if (infos.isEmpty())
        return true;
    const std::shared_ptr<DbQueue> queue = m_queue();
    if (!queue) {
        LOG_ERROR("UserDao: no user database");
        return false;
    }
    bool allWritten = true;
    const platform::Status committed = queue->inTransaction([&](DbConnection& db, bool&) {
        // Prepared once for the whole list. Each profile is inserted, and only a uid stored
        // already (its insert refused) is looked up and updated: most profiles of a list are new.
        auto exists = db.prepare(QStringLiteral("select 1 from info where uid = ?"));
        auto update = db.prepare(updateSql(columns->update));
        auto insert = db.prepare(insertSql(columns->insert));
        if (!exists || !update || !insert) {
            LOG_ERROR("UserDao batch save: %@", db.lastErrorMessage());
            allWritten = false;
            return;
        }
        for (const DetailUserInfoPtr& info : infos) {
            if (!info)
                continue;
            if (insert.value().execute(columnValues(*info, columns->insertMembers)))
                continue;
            const QVariant uid = QVariant::fromValue<quint64>(info->qwUid);
            auto found = exists.value().query({uid});
            const bool rowExists = found && found.value().next();
            if (found)
                found.value().close();
            bool written = false;
            if (rowExists) {
                QVariantList values = columnValues(*info, columns->updateMembers);
                values.append(uid);
                written = static_cast<bool>(update.value().execute(values));
            }
            if (!written)
                allWritten = false;
        }
    });
    return allWritten && static_cast<bool>(committed);
}

bool UserDao::removeOneUserInfo(std::uint64_t uid) const
{
    bool done = false;
    inDatabase([&](DbConnection& db) {
        done = static_cast<bool>(
            db.executeUpdate(QStringLiteral("delete from info where uid =?"), {QVariant::fromValue<quint64>(uid)}));
    });
    return done;
}

bool UserDao::removeAllUserInfo() const
{
    bool done = false;
    inDatabase([&](DbConnection& db) { done = static_cast<bool>(db.executeUpdate(QStringLiteral("delete from info"))); });
    return done;
}

std::shared_ptr<DetailUserInfo> UserDao::getUserInfoWithUid(std::uint64_t uid) const
{
    return getUserInfoWithUid(uid, 0);
}

std::shared_ptr<DetailUserInfo> UserDao::getUserInfoWithUid(std::uint64_t uid, std::uint32_t) const
{
    std::shared_ptr<DetailUserInfo> info;
    inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("select * from info where uid = ?"), {QVariant::fromValue<quint64>(uid)});
        if (rows && rows.value().next())
            info = pickUserInfoFrom(rows.value());
    });
    return info;
}

QHash<std::uint64_t, DetailUserInfoPtr> UserDao::getUserInfosWithUids(const QList<std::uint64_t>& uids,
                                                                      const ProfileFilter& filter) const
{
    QHash<std::uint64_t, DetailUserInfoPtr> found;
    inDatabase([&](DbConnection& db) {
        // In chunks: the store's SQLite binds at most 999 values to one statement.
        for (qsizetype from = 0; from < uids.size(); from += kMaxBoundUids) {
            const QList<std::uint64_t> chunk = uids.mid(from, kMaxBoundUids);
            QVariantList values;
            values.reserve(chunk.size());
            for (const std::uint64_t uid : chunk)
                values.append(QVariant::fromValue<quint64>(uid));
            auto rows = db.executeQuery(
                QStringLiteral("select * from info where uid in (") + joinedPlaceholders(chunk.size()) + QLatin1Char(')'),
                values);
            if (!rows) {
                LOG_ERROR("getUserInfosWithUids: %@ uids not read: %@", chunk.size(), db.lastErrorMessage());
                continue;
            }
            while (rows.value().next()) {
                const std::shared_ptr<DetailUserInfo> info = pickUserInfoFrom(rows.value());
                if (!filter || filter(*info))
                    found.insert(info->qwUid, info);
            }
        }
    });
    return found;
}

bool UserDao::updateAvatarChange(std::uint64_t uid, std::uint32_t avatarChange) const
{
    bool done = false;
    inDatabase([&](DbConnection& db) {
        done = static_cast<bool>(db.executeUpdate(QStringLiteral("update info set avatarchange = ? where uid = ?"),
                                                  {QVariant::fromValue<quint32>(avatarChange),
                                                   QVariant::fromValue<quint64>(uid)}));
    });
    return done;
}

bool UserDao::updateSign(std::uint64_t uid, const QString& signature) const
{
    bool done = false;
    inDatabase([&](DbConnection& db) {
        done = static_cast<bool>(db.executeUpdate(QStringLiteral("update info set signature = ? where uid = ?"),
                                                  {textValue(signature), QVariant::fromValue<quint64>(uid)}));
    });
    postChange(kSignatureChangedEvent, uid);
    return done;
}

bool UserDao::updateNickName(std::uint64_t uid, const QString& nickName) const
{
    bool done = false;
    inDatabase([&](DbConnection& db) {
        done = static_cast<bool>(db.executeUpdate(QStringLiteral("update info set nickname = ? where uid = ?"),
                                                  {textValue(nickName), QVariant::fromValue<quint64>(uid)}));
    });
    postChange(kNickNameChangedEvent, uid);
    return done;
}

bool UserDao::databaseUpdateDao(std::int64_t) const
{
    const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
    const QString path = database ? database->userDatabasePath() : QString();
    if (path.isEmpty())
        return false;
    return databaseUpdateAtPath(
        path, QDir(platform::Bundle::mainBundle().resourcePath()).filePath(DatabaseInterfaceInstance::kUserTemplate));
}

bool UserDao::databaseUpdateAtPath(const QString& path, const QString& templatePath)
{
    DbConnection db(path);
    if (platform::Status opened = db.openMaybeEncrypto(); !opened) {
        LOG_ERROR("user upgrade cannot open the user database: %@", opened.error().localizedDescription());
        return false;
    }
    // The indexes only speed the look-ups up: one that cannot be made is logged, and the upgrade
    // goes on rather than resetting the user's data for it.
    if (const platform::Result<QStringList> made =
            template_tables::createMissingTemplateTables(db, templatePath, {QStringLiteral("info")});
        !made)
        LOG_ERROR("user upgrade cannot create the user table's indexes: %@", made.error().localizedDescription());
    return true;
}

std::shared_ptr<DetailUserInfo> UserDao::pickUserInfoFrom(const DbResultSet& row)
{
    return readProfile(row);
}
