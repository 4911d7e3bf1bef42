#pragma once

#include "user/core/RoleInfo.h"

#include "platform/Result.h"

#include <QList>

#include <cstdint>
#include <memory>
#include <optional>

class DbConnection;
class DbResultSet;
class ZqEncryptoDatabaseQueue;

// The login user's identities, kept in table `rolelist` of the current user's database so the
// login can offer them without asking the server again. Every statement runs on the user
// database's queue; the replacement of the whole list is one transaction that is rolled back
// when any of its statements fails, so the table never holds half a list. Without a user
// database (nobody logged in, or its set-up failed) every operation logs and answers empty.
// Stateless; any thread but the database queue's own.
class RoleDao {
public:
    static RoleDao& instance();

    // The table then holds exactly these identities, in this order.
    platform::Status resetAllRolesRecord(const QList<RoleInfo>& roles);
    // Every stored identity, in the order the table answers them; empty on a failure.
    QList<RoleInfo> getAllRoleInfo();
    std::optional<RoleInfo> getRoleInfoByID(std::uint64_t uid);
    bool isRoleRecordExist(std::uint64_t uid);
    platform::Status deleteRoleRecord(std::uint64_t uid);
    platform::Status deleteAllRoleRecord();

    // One row written on an open connection, replacing a row of the same uid.
    static platform::Status addRoleRecord(const RoleInfo& role, DbConnection& db);
    static RoleInfo pickRoleInfoFromDBRecode(const DbResultSet& row);

private:
    RoleDao() = default;

    // The user database's queue, or nullptr after logging that the operation has no database.
    static std::shared_ptr<ZqEncryptoDatabaseQueue> userDatabaseQueue(const char* operation);
    // The identities the query answers; nothing when it fails (logged).
    static std::optional<QList<RoleInfo>> queryRoles(const char* operation, const QString& sql,
                                                     const QVariantList& values);
    static platform::Status executeDelete(const char* operation, const QString& sql, const QVariantList& values);
};
