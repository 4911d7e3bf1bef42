// Upgrades of the message table from older schema versions.
#include "message/db/MsgDao.h"

#include "message/db/GroupDao.h"
#include "message/db/MsgTable.h"
#include "message/db/SysMsgDao.h"

#include "foundation/db/DatabaseUpdater.h"

#include "platform/Log.h"

QStringList MsgDao::dbUpdateTo15(std::int64_t oldVersion)
{
    if (oldVersion > 14)
        return {};
    return {QStringLiteral("DROP TABLE msg"), msg_table::kCreateTable, msg_table::kTimeIndex, msg_table::kReadTypeIndex};
}

QStringList MsgDao::dbUpdateTo19(std::int64_t oldVersion)
{
    if (oldVersion > 18)
        return {};
    return {QStringLiteral("delete from msg where type=100")};
}

bool MsgDao::databaseUpdateDao(std::int64_t oldVersion) const
{
    const QString path = m_databasePath();
    if (path.isEmpty())
        return false;
    // A database made before the table existed gets it first, so every step has a table to
    // work on; the indexes come last, also after a step that re-created the table. The group and
    // system message tables bring their own steps, in the same one batch.
    const QStringList statements = QStringList{msg_table::kCreateMissingTable} + dbUpdateTo15(oldVersion)
                                   + dbUpdateTo19(oldVersion) + msg_table::indexes() + GroupDao::dbUpdate(oldVersion)
                                   + SysMsgDao::dbUpdate(oldVersion);
    const platform::Status migrated = DatabaseUpdater::runMigration(path, statements);
    if (!migrated)
        LOG_ERROR("msg upgrade from %@ failed: %@", oldVersion, migrated.error().localizedDescription());
    return static_cast<bool>(migrated);
}
