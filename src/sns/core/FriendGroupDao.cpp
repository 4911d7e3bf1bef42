#include "sns/core/FriendGroupDao.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/SqlLike.h"
#include "foundation/db/UserDatabaseCalls.h"

#include "platform/Log.h"

#include <QStringList>

namespace {

constexpr QChar kLikeEscape = u'/';

QVariant u64(std::uint64_t value)
{
    return QVariant::fromValue<quint64>(value);
}

bool inDatabase(const std::function<void(DbConnection&)>& block)
{
    return user_db::inDatabase(user_db::currentUserQueue(), block);
}

bool logged(const platform::Status& status, const char* what)
{
    if (!status)
        LOG_ERROR("friend-group store: %s failed: %@", what, status.error().localizedDescription());
    return static_cast<bool>(status);
}

bool runUpdate(const QString& sql, const QVariantList& values, const char* what)
{
    bool done = false;
    inDatabase([&](DbConnection& db) { done = logged(db.executeUpdate(sql, values), what); });
    return done;
}

bool insertMember(DbConnection& db, std::uint64_t groupId, std::uint64_t uid)
{
    return logged(db.executeUpdate(QStringLiteral("INSERT INTO friendgroupmem(friendgroup_id,member_uid,expand) VALUES(?,?,?)"),
                                   {u64(groupId), u64(uid), QString()}),
                  "adding a member");
}

bool insertMembers(DbConnection& db, std::uint64_t groupId, const QList<quint64>& uids)
{
    for (const quint64 uid : uids) {
        if (!insertMember(db, groupId, uid))
            return false;
    }
    return true;
}

QList<quint64> memberUids(DbConnection& db, const QString& sql, const QVariantList& values)
{
    QList<quint64> uids;
    auto rows = db.executeQuery(sql, values);
    while (rows && rows.value().next())
        uids.append(static_cast<quint64>(rows.value().int64(0)));
    return uids;
}

QString trimmedOfBlanksAndTabs(const QString& text)
{
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

const QString kSearch = QStringLiteral(
    "SELECT info.uid, info.studentid, info.workid, fgroup.friendgroup_id from info as info, friendgroupmem as fgroup "
    "where info.uid == fgroup.member_uid AND (info.username LIKE ?1 ESCAPE '/' OR info.notename LIKE ?1 ESCAPE '/' "
    "OR info.nickname LIKE ?1 ESCAPE '/' OR info.spell1 LIKE ?1 ESCAPE '/' OR info.spell2 LIKE ?1 ESCAPE '/' "
    "OR info.studentid LIKE ?1 ESCAPE '/' OR info.workid LIKE ?1 ESCAPE '/') "
    "ORDER BY info.username, info.spell2, info.spell1");

} // namespace

FriendGroupDao& FriendGroupDao::instance()
{
    static FriendGroupDao dao;
    return dao;
}

bool FriendGroupDao::saveUsedAndDeleteDiscardFriendGroup(const QList<FriendGroupInfoPtr>& groups)
{
    return user_db::inTransaction(user_db::currentUserQueue(), [&](DbConnection& db) {
        QVariantList ids;
        bool all = true;
        for (const FriendGroupInfoPtr& group : groups) {
            if (!group)
                continue;
            ids.append(u64(group->dwID));
            all = all && logged(db.executeUpdate(QStringLiteral("INSERT OR REPLACE INTO friendgroup(group_id,group_name,group_comment) "
                                                                "VALUES(?,?,?)"),
                                                 {u64(group->dwID), group->sName, group->sComment}),
                                "saving a group");
            all = all && logged(db.executeUpdate(QStringLiteral("DELETE from friendgroupmem WHERE friendgroup_id=?"), {u64(group->dwID)}),
                                "clearing a group's members");
            for (const quint64 uid : group->arrMember) {
                all = all && logged(db.executeUpdate(QStringLiteral("REPLACE INTO friendgroupmem(friendgroup_id,member_uid,expand) "
                                                                    "VALUES(?,?,?)"),
                                                     {u64(group->dwID), u64(uid), QString()}),
                                    "saving a member");
            }
        }
        if (all && !ids.isEmpty()) {
            QStringList marks;
            marks.fill(QStringLiteral("?"), ids.size());
            const QString placeholders = marks.join(u',');
            all = logged(db.executeUpdate(QStringLiteral("DELETE FROM friendgroup WHERE group_id NOT IN (%1)").arg(placeholders), ids),
                         "dropping the groups not received")
                  && logged(db.executeUpdate(QStringLiteral("DELETE FROM friendgroupmem WHERE friendgroup_id NOT IN (%1)").arg(placeholders),
                                             ids),
                            "dropping the members of groups not received");
        }
        return all;
    });
}

bool FriendGroupDao::updateFriendGroup(const FriendGroupInfo& group)
{
    return user_db::inTransaction(user_db::currentUserQueue(), [&](DbConnection& db) {
        return logged(db.executeUpdate(QStringLiteral("UPDATE friendgroup SET group_name=?,group_comment=? WHERE group_id=?"),
                                       {group.sName, group.sComment, u64(group.dwID)}),
                      "renaming a group")
               && logged(db.executeUpdate(QStringLiteral("DELETE FROM friendgroupmem WHERE friendgroup_id=? "), {u64(group.dwID)}),
                         "clearing a group's members")
               && insertMembers(db, group.dwID, group.arrMember);
    });
}

bool FriendGroupDao::updateFriendGroup(std::uint64_t groupId, const QString& newName, const QString& newComment)
{
    return runUpdate(QStringLiteral("UPDATE friendgroup SET group_name=?,group_comment=? WHERE group_id=?"),
                     {newName, newComment, u64(groupId)}, "renaming a group");
}

bool FriendGroupDao::addFriendsInGroup(std::uint64_t groupId, const QList<quint64>& friendsID)
{
    for (const quint64 uid : friendsID) {
        if (!addOneFriendInGroup(groupId, uid))
            return false;
    }
    return true;
}

bool FriendGroupDao::addOneFriendInGroup(std::uint64_t groupId, std::uint64_t friendUid)
{
    bool done = false;
    inDatabase([&](DbConnection& db) { done = insertMember(db, groupId, friendUid); });
    return done;
}

bool FriendGroupDao::deleteAllFriendsInGroup(std::uint64_t groupId)
{
    return runUpdate(QStringLiteral("DELETE FROM friendgroupmem WHERE friendgroup_id=? "), {u64(groupId)}, "clearing a group's members");
}

bool FriendGroupDao::deleteOneFriendInGroup(std::uint64_t groupId, std::uint64_t memberUID)
{
    return runUpdate(QStringLiteral("DELETE FROM friendgroupmem WHERE friendgroup_id=? AND member_uid=?"), {u64(groupId), u64(memberUID)},
                     "removing a member");
}

bool FriendGroupDao::deleteFriendFromAllGroups(std::uint64_t uid)
{
    return runUpdate(QStringLiteral("DELETE FROM friendgroupmem WHERE member_uid=?"), {u64(uid)}, "removing a friend");
}

QList<FriendGroupInfoPtr> FriendGroupDao::getAllFriendGroupInfo()
{
    QList<FriendGroupInfoPtr> groups;
    inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("SELECT group_id, group_name, group_comment FROM friendgroup"));
        while (rows && rows.value().next()) {
            auto group = std::make_shared<FriendGroupInfo>();
            group->dwID = static_cast<quint64>(rows.value().int64(0));
            group->sName = rows.value().text(1);
            group->sComment = rows.value().text(2);
            group->arrMember = memberUids(db, QStringLiteral("SELECT member_uid FROM friendgroupmem WHERE friendgroup_id=?"),
                                          {u64(group->dwID)});
            groups.append(group);
        }
    });
    return groups;
}

QString FriendGroupDao::getFriendGroupNameByGroupID(std::uint64_t groupId)
{
    QString name;
    inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("SELECT group_name FROM friendgroup WHERE group_id=?"), {u64(groupId)});
        if (rows && rows.value().next())
            name = rows.value().text(0);
    });
    return name;
}

bool FriendGroupDao::isFriendExist(std::uint64_t uid)
{
    bool found = false;
    inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("SELECT member_uid FROM friendgroupmem WHERE member_uid=? LIMIT 1"), {u64(uid)});
        found = rows && rows.value().next();
    });
    return found;
}

QList<quint64> FriendGroupDao::getFriendUids()
{
    QList<quint64> uids;
    inDatabase([&](DbConnection& db) { uids = memberUids(db, QStringLiteral("SELECT member_uid FROM friendgroupmem"), {}); });
    return uids;
}

std::optional<QList<FriendSearchResultInfoPtr>> FriendGroupDao::searchFriendByKeyWord(const QString& keyword)
{
    const QString trimmed = trimmedOfBlanksAndTabs(keyword);
    if (trimmed.isEmpty())
        return std::nullopt;
    QList<FriendSearchResultInfoPtr> found;
    if (trimmed.contains(u',') || trimmed == u"#")
        return found;
    const QString pattern = sqllike::containing(trimmed, kLikeEscape);
    inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(kSearch, {pattern});
        while (rows && rows.value().next()) {
            auto hit = std::make_shared<FriendSearchResultInfo>();
            hit->uid = static_cast<quint64>(rows.value().int64(0));
            hit->friendgroupId = static_cast<quint64>(rows.value().int64(3));
            const QString workId = rows.value().text(2);
            hit->accountID = workId.trimmed().isEmpty() ? rows.value().text(1) : workId;
            found.append(hit);
        }
    });
    return found;
}

bool FriendGroupDao::databaseUpdateDao()
{
    return user_db::upgradeTablesFromUserTemplate({QStringLiteral("friendgroup"), QStringLiteral("friendgroupmem")},
                                                  [](const QStringList&) { return QStringList(); }, "friend-group store");
}
