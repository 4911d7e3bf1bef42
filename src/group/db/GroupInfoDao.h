#pragma once

#include "group/core/GroupInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class DbResultSet;

// The user's groups and discussions in table `grouplist` of the per-user database, one row per
// group keyed by its text key. The local source of every group list, of local search, of look-ups
// by key and of the joined test.
//
// Row rules of every read: a row whose `videotype` is not 0 yields no record; category 3843
// (a removed group) is left out of the lists, search and the joined test, but the look-up by key
// still answers it; category 0 is left out of everything but the display-type list of the
// "other" kinds.
//
// Every operation runs its SQL on the user database's queue and waits, so it may be called from
// any thread; a failed statement answers false, nothing, 0 or a shorter list. The *OnMain forms
// use the queue's plain entry and must not be called from inside one of its blocks.
class GroupInfoDao {
public:
    static GroupInfoDao& instance();

    bool saveGroupInfo(const GroupInfoPtr& group);
    // Upserts every record in one transaction (always as joined); a failed insert does not
    // stop the others, which are committed. True when every insert succeeded.
    bool saveAllGroupInfo(const QList<GroupInfoPtr>& groups);
    // Marks the group removed (category 3843); the row stays.
    bool deleteGroupInfo(const QString& gid);

    GroupInfoPtr getGroupInfoByStrGid(const QString& gid);
    GroupInfoPtr getGroupInfoByStrGidOnMain(const QString& gid);
    // Every joined group of a category other than 0 and 3843, in database order.
    QList<GroupInfoPtr> getAllGroupInfoList();
    // The joined groups whose category belongs to the display type (1 groups 1-3, 2 department
    // groups 4, 3 the class kinds, 5 discussions, any other type category 0), in database order.
    QList<GroupInfoPtr> getGroupListByDispType(qint32 dispType);
    // Deletes the joined rows of the display type's categories (the Boolean is not read: only
    // joined rows are ever stored).
    bool removeAllGroupInfoListIsalreadyJoin(bool isAlreadyJoin, qint32 dispType);
    // The joined groups whose name, key or a spelling contains the keyword (blanks trimmed;
    // '%', '_' and '/' match themselves; basic Latin letters regardless of case), club groups
    // first, then groups, department and class groups, discussions, each shorter names first.
    // Nothing for an empty keyword, one holding ',' or "#" alone.
    std::optional<QList<GroupInfoPtr>> searchGroupListByKeyWord(const QString& keyword);
    // How many rows of the category have names starting with the prefix (joined or not, of any
    // video type). Through the queue's plain entry.
    quint64 getGroupCountWithName(const QString& prefix, qint32 category);
    // Whether the key has a row of a category other than 0 and 3843 (of any video type).
    bool isJoinedGroup(const QString& gid);
    bool isJoinedGroupOnMain(const QString& gid);

    // The record of a row; nothing for a row of a video group.
    static GroupInfoPtr pickGroupInfoFromDBRecode(const DbResultSet& row);

    // Brings the table to the running schema from the version stored before the upgrade; made
    // from the template when the database lacks it. On a connection of its own, at the
    // database set-up before the queue opens.
    bool databaseUpdateDao(std::int64_t oldVersion);
    // Version 16 or lower: the table re-created (its rows lost, the next refresh fills it).
    static QStringList dbUpdateTo17(std::int64_t oldVersion);
    // Version 25 or lower: the club flag and the two spellings added.
    static QStringList dbUpdateTo26(std::int64_t oldVersion);

private:
    GroupInfoDao() = default;
};
