#include "group/db/GroupMemberDao.h"

#include "group/db/detail/GroupDatabase.h"

#include "foundation/db/DbConnection.h"

#include "platform/Log.h"

#include <QVariantList>

using namespace group_db;

namespace {

// Ids bound in one DELETE, below the oldest SQLite's limit of 999 values.
constexpr qsizetype kIdsPerStatement = 500;

const QString kInsertMember = QStringLiteral(
    "INSERT OR REPLACE INTO groupmember(gid,uid,grade,sex,nick,updatetime,phone,email,allowadmin,notes,inneruid) "
    "VALUES(?,?,?,?,?,?,?,?,?,?,?)");

// Inserts every member under the key, going on after a failure; true when all went in.
bool insertMembers(DbConnection& db, const QString& gid, const QList<GroupMemberInfoPtr>& members)
{
    if (members.isEmpty())
        return true;
    auto insert = db.prepare(kInsertMember);
    if (!insert) {
        LOG_ERROR("member save cannot prepare: %@", insert.error().localizedDescription());
        return false;
    }
    bool all = true;
    for (const GroupMemberInfoPtr& member : members) {
        if (!member) {
            all = false;
            continue;
        }
        const platform::Status done = insert.value().execute(
            {gid, u64(member->qwUid), u32(member->dwGrade), u32(member->dwSex), member->strNickName,
             u32(member->dwUpdateTime), member->strPhone, member->strEmail, u32(member->dwAllowAdmin), member->strNotes,
             u64(member->qwInnerUid)});
        if (!done) {
            LOG_ERROR("member save in %@ failed: %@", gid, done.error().localizedDescription());
            all = false;
        }
    }
    return all;
}

bool deleteAll(DbConnection& db, const QString& gid)
{
    return static_cast<bool>(db.executeUpdate(QStringLiteral("DELETE FROM groupmember WHERE gid=?"), {gid}));
}

const QString kCreateIndex = QStringLiteral(
    "CREATE INDEX IF NOT EXISTS [idx_groupmember_gid_uid] ON [groupmember] ([gid], [uid], [inneruid]);");

} // namespace

GroupMemberDao& GroupMemberDao::instance()
{
    static GroupMemberDao dao;
    return dao;
}

bool GroupMemberDao::saveAllGroupMember(const QList<GroupMemberInfoPtr>& members, const QString& gid,
                                        bool clearBeforeSave)
{
    return inCommittedTransaction([&](DbConnection& db) {
        const bool cleared = !clearBeforeSave || deleteAll(db, gid);
        return insertMembers(db, gid, members) && cleared;
    });
}

bool GroupMemberDao::saveAllGroupMemberForGID(const QString& gid, const QList<GroupMemberInfoPtr>& upsert,
                                              const QList<quint64>& deleteUids)
{
    return inCommittedTransaction([&](DbConnection& db) {
        bool all = insertMembers(db, gid, upsert);
        for (qsizetype from = 0; from < deleteUids.size(); from += kIdsPerStatement) {
            const QList<quint64> chunk = deleteUids.mid(from, kIdsPerStatement);
            QVariantList values{gid};
            for (quint64 uid : chunk)
                values.append(u64(uid));
            const platform::Status done = db.executeUpdate(
                QStringLiteral("DELETE FROM groupmember WHERE gid=? AND uid IN (%1)").arg(placeholders(chunk.size())),
                values);
            if (!done) {
                LOG_ERROR("member delete in %@ failed: %@", gid, done.error().localizedDescription());
                all = false;
            }
        }
        return all;
    });
}

bool GroupMemberDao::deleteGroupMembersByGid(const QString& gid)
{
    bool done = false;
    inDatabase([&](DbConnection& db) { done = deleteAll(db, gid); });
    return done;
}

GroupMemberInfoPtr GroupMemberDao::getGroupMemberByID(const QString& gid, quint64 uid)
{
    GroupMemberInfoPtr member;
    inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("SELECT * FROM groupmember WHERE gid=? AND uid=?"), {gid, u64(uid)});
        if (rows && rows.value().next())
            member = pickMemberFromDBRecode(rows.value());
    });
    return member;
}

QList<GroupMemberInfoPtr> GroupMemberDao::getGroupMembersByGid(const QString& gid)
{
    QList<GroupMemberInfoPtr> members;
    inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("SELECT * FROM groupmember WHERE gid=?"), {gid});
        if (!rows) {
            LOG_ERROR("member read of %@ failed: %@", gid, rows.error().localizedDescription());
            return;
        }
        while (rows.value().next())
            members.append(pickMemberFromDBRecode(rows.value()));
    });
    return members;
}

quint32 GroupMemberDao::getGroupMemberLastUpdateTime(const QString& gid)
{
    quint32 newest = 0;
    inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("SELECT max(updatetime) FROM groupmember WHERE gid=?"), {gid});
        if (rows && rows.value().next())
            newest = static_cast<quint32>(rows.value().int64(0));
    });
    return newest;
}

GroupMemberInfoPtr GroupMemberDao::pickMemberFromDBRecode(const DbResultSet& row)
{
    auto member = std::make_shared<GroupMemberInfo>();
    member->dwGid = leadingNumber(columnText(row, QStringLiteral("gid")));
    member->qwUid = static_cast<quint64>(columnI64(row, QStringLiteral("uid")));
    member->dwGrade = columnU32(row, QStringLiteral("grade"));
    member->dwSex = columnU32(row, QStringLiteral("sex"));
    member->strNickName = columnText(row, QStringLiteral("nick"));
    member->dwUpdateTime = columnU32(row, QStringLiteral("updatetime"));
    member->strPhone = columnText(row, QStringLiteral("phone"));
    member->strEmail = columnText(row, QStringLiteral("email"));
    member->dwAllowAdmin = columnU32(row, QStringLiteral("allowadmin"));
    member->strNotes = columnText(row, QStringLiteral("notes"));
    member->qwInnerUid = static_cast<quint64>(columnI64(row, QStringLiteral("inneruid")));
    return member;
}

bool GroupMemberDao::databaseUpdateDao(std::int64_t oldVersion)
{
    return upgradeTable(QStringLiteral("groupmember"), [oldVersion](bool made) {
        return made ? QStringList{} : dbUpdateTo17(oldVersion);
    });
}

QStringList GroupMemberDao::dbUpdateTo17(std::int64_t oldVersion)
{
    QStringList statements;
    if (oldVersion <= 16) {
        statements << QStringLiteral("DROP TABLE groupmember")
                   << QStringLiteral(
                          "CREATE TABLE [groupmember] ([gid] VARCHAR NOT NULL,[uid] LARGEINT NOT NULL,[grade] "
                          "INTEGER,[sex] INTEGER,[nick] VARCHAR,[updatetime] INTEGER DEFAULT 0,[phone] VARCHAR,[email] "
                          "VARCHAR,[allowadmin] INTEGER,[notes] VARCHAR,inneruid integer DEFAULT 0,CONSTRAINT "
                          "[sqlite_autoindex_groupmember_1] PRIMARY KEY ([gid],[uid],[inneruid]))");
    }
    statements << kCreateIndex;
    return statements;
}
