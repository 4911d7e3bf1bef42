#include "login/role/RoleDao.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/DbError.h"
#include "shell/core/InterfaceFactory.h"

#include "platform/Log.h"

namespace {

const QString kReplaceRole = QStringLiteral(
    "REPLACE INTO rolelist(uid,username,type,workid,studentid,duty,mobilephone,email,sysavatar,unitid,unitname,"
    "unittype,joindate) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)");
const QString kSelectAll = QStringLiteral("SELECT * FROM rolelist");
const QString kSelectByUid = QStringLiteral("SELECT * FROM rolelist WHERE uid=?");

platform::Error noDatabaseError()
{
    return dberror::make(dberror::NotOpen, QStringLiteral("no user database"));
}

} // namespace

RoleDao& RoleDao::instance()
{
    static RoleDao dao;
    return dao;
}

std::shared_ptr<ZqEncryptoDatabaseQueue> RoleDao::userDatabaseQueue(const char* operation)
{
    auto queue = DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabaseQueue();
    if (!queue)
        LOG_ERROR("error: db not open (%@)", QString::fromLatin1(operation));
    return queue;
}

platform::Status RoleDao::resetAllRolesRecord(const QList<RoleInfo>& roles)
{
    const auto queue = userDatabaseQueue("resetAllRolesRecord");
    if (!queue)
        return noDatabaseError();
    platform::Status written;
    const platform::Status transaction = queue->inTransaction([&](DbConnection& db, bool& rollback) {
        written = db.executeUpdate(QStringLiteral("DELETE FROM rolelist where 1=1"));
        for (const RoleInfo& role : roles) {
            if (!written)
                break;
            written = addRoleRecord(role, db);
        }
        rollback = !written;
    });
    const platform::Status outcome = !transaction ? transaction : written;
    if (!outcome)
        LOG_ERROR("resetAllRolesRecord rolled back: %@", outcome.error().localizedDescription());
    return outcome;
}

platform::Status RoleDao::executeDelete(const char* operation, const QString& sql, const QVariantList& values)
{
    const auto queue = userDatabaseQueue(operation);
    if (!queue)
        return noDatabaseError();
    platform::Status deleted;
    queue->inDatabase([&](DbConnection& db) { deleted = db.executeUpdate(sql, values); });
    if (!deleted)
        LOG_ERROR("%@ failed: %@", QString::fromLatin1(operation), deleted.error().localizedDescription());
    return deleted;
}

platform::Status RoleDao::addRoleRecord(const RoleInfo& role, DbConnection& db)
{
    return db.executeUpdate(kReplaceRole,
                            {QVariant::fromValue(qint64(role.qwUid)), role.strUserName, role.dwType, role.strWorkId,
                             role.strStudentId, role.strDuty, role.strMobilePhone, role.strEmail, role.dwSysAvatar,
                             QVariant::fromValue(qint64(role.dwUnitId)), role.strUnitName, role.dwUnitType,
                             role.strJoinDate});
}

RoleInfo RoleDao::pickRoleInfoFromDBRecode(const DbResultSet& row)
{
    RoleInfo role;
    role.qwUid = std::uint64_t(row.value(QStringLiteral("uid")).toLongLong());
    role.strUserName = row.text(QStringLiteral("username"));
    role.dwType = std::uint32_t(row.value(QStringLiteral("type")).toLongLong());
    role.strWorkId = row.text(QStringLiteral("workid"));
    role.strStudentId = row.text(QStringLiteral("studentid"));
    role.strDuty = row.text(QStringLiteral("duty"));
    role.strMobilePhone = row.text(QStringLiteral("mobilephone"));
    role.strEmail = row.text(QStringLiteral("email"));
    role.dwSysAvatar = std::uint32_t(row.value(QStringLiteral("sysavatar")).toLongLong());
    role.dwUnitId = std::uint32_t(row.value(QStringLiteral("unitid")).toLongLong());
    role.strUnitName = row.text(QStringLiteral("unitname"));
    role.dwUnitType = std::uint32_t(row.value(QStringLiteral("unittype")).toLongLong());
    role.strJoinDate = row.text(QStringLiteral("joindate"));
    return role;
}

std::optional<QList<RoleInfo>> RoleDao::queryRoles(const char* operation, const QString& sql,
                                                   const QVariantList& values)
{
    const auto queue = userDatabaseQueue(operation);
    if (!queue)
        return std::nullopt;
    std::optional<QList<RoleInfo>> roles;
    queue->inDatabase([&](DbConnection& db) {
        platform::Result<DbResultSet> rows = db.executeQuery(sql, values);
        if (!rows) {
            LOG_ERROR("%@ failed: %@", QString::fromLatin1(operation), rows.error().localizedDescription());
            return;
        }
        QList<RoleInfo> read;
        while (rows.value().next())
            read.append(pickRoleInfoFromDBRecode(rows.value()));
        if (const platform::Status status = rows.value().status(); !status) {
            LOG_ERROR("%@ failed: %@", QString::fromLatin1(operation), status.error().localizedDescription());
            return;
        }
        roles = std::move(read);
    });
    return roles;
}

QList<RoleInfo> RoleDao::getAllRoleInfo()
{
    return queryRoles("getAllRoleInfo", kSelectAll, {}).value_or(QList<RoleInfo>());
}

std::optional<RoleInfo> RoleDao::getRoleInfoByID(std::uint64_t uid)
{
    const std::optional<QList<RoleInfo>> roles =
        queryRoles("getRoleInfoByID", kSelectByUid, {QVariant::fromValue(qint64(uid))});
    if (!roles || roles->isEmpty())
        return std::nullopt;
    return roles->first();
}

bool RoleDao::isRoleRecordExist(std::uint64_t uid)
{
    const std::optional<QList<RoleInfo>> roles =
        queryRoles("isRoleRecordExist", kSelectByUid, {QVariant::fromValue(qint64(uid))});
    return roles && !roles->isEmpty();
}

platform::Status RoleDao::deleteRoleRecord(std::uint64_t uid)
{
    return executeDelete("deleteRoleRecord", QStringLiteral("DELETE FROM rolelist WHERE uid=?"),
                       {QVariant::fromValue(qint64(uid))});
}

platform::Status RoleDao::deleteAllRoleRecord()
{
    return executeDelete("deleteAllRoleRecord", QStringLiteral("DELETE FROM rolelist"), {});
}
