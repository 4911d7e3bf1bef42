#pragma once

#include "message/GroupMsg.h"
#include "message/db/UserTableAccess.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <mutex>

class DbConnection;
class DbResultSet;

// Table `groupmsg` of the current user's database: the messages of the user's group chats and
// discussions, one row per GroupMsg; ascending row id is a group's conversation order. The only
// owner of the table's SQL.
//
// Every operation runs in one synchronous block of the user database's queue (any thread),
// returns its result directly and posts its event after the block, on the caller's thread:
// 2678 a message inserted (with it), 1602 a group's messages deleted. Every value is bound; lists
// of group or message ids become "?" lists of at most 999 variables per statement.
class GroupDao {
public:
    static constexpr std::uint32_t kGroupMsgStoredEvent = 2678;
    static constexpr std::uint32_t kConversationDeletedEvent = 1602;
    // The conversation-row type of a group, named in event 1602.
    static constexpr int kGroupConversationType = 4001;
    // The group history screens page by this many.
    static constexpr int kHistoryPageSize = 15;

    static GroupDao& instance();
    // Without a reader, the reads meant for it run on the queue.
    explicit GroupDao(UserTableAccess::QueueProvider queue, UserTableAccess::QueueProvider reader = {})
        : m_access(std::move(queue), std::move(reader))
    {
    }

    // --- The user database's upgrade ---

    // The statements that bring the table of a database of that schema version up to date: it is
    // made when missing, and made anew from version 14 or older (its rows are of an older form);
    // then its indexes.
    static QStringList dbUpdate(std::int64_t oldVersion);

    // --- Writes ---

    // Inserts the record; on success sets its `dbId` and posts 2678. Answers `dbId` (unchanged
    // when the insert failed).
    quint64 addGroupMsg(const GroupMsgPtr& message) const;
    // Inserts the records in one transaction, setting each stored one's `dbId`; a failed insert
    // leaves its record's id and does not stop the others. Posts nothing.
    void addGroupMsgs(const QList<GroupMsgPtr>& messages) const;
    // Writes every field to the record's row; nothing for a record without one.
    void updateGroupMsg(const GroupMsg& message) const;
    // The row id of the first stored copy of the record (its server id with time, type and,
    // for voice, sub-type; else time, type and text; or its own row); 0 when none.
    quint64 isGroupMsgExist(const GroupMsg& message) const;
    // Updates the stored copy or inserts the record (2678); answers the row id. Two saves never
    // interleave.
    quint64 saveGroupMsg(const GroupMsgPtr& message);
    // Marks every row with the record's server id acknowledged and read, whatever its group.
    void ackMsg(const GroupMsg& message) const;
    void setAllMsgRead(const QString& gid) const;
    void setAllMsgAck(const QString& gid) const;
    void setAllMsgsAck(const QStringList& gids) const;
    bool deleteOneMsgWithId(quint64 rowId) const;
    // Deletes the row only while it still holds a failed message: a resend's old row, whose id
    // may have gone to another message since.
    bool delFailedGroupMsg(quint64 rowId) const;
    // Deletes the group's messages of types 0 to 4 (keeping the others, 195 among them);
    // posts 1602 when the statement ran.
    bool deleteAllMsgWithGid(const QString& gid) const;

    // --- Reads ---

    // Unread rows of types 0, 2 and 4.
    int getUnReadMsgCountWithGid(const QString& gid) const;
    // Per group with unread rows (types 0, 2, 4) their number.
    QHash<QString, int> getUnReadMsgCountWithGids(const QStringList& gids) const;
    // The same for every group, read on the database's reader: it may run beside a block of the
    // queue (a whole list's rows being read).
    QHash<QString, int> getUnReadMsgCountOfEveryGroup() const;
    // The group's newest row that has a server id.
    GroupMsgPtr getMaxGroupMsgByGid(const QString& gid) const;
    GroupMsgPtr getLastGroupMsg(const QString& gid) const;
    // Per group its newest chat message (types 0 and 195), with only `dbId`, `strGid`,
    // `qwMsgId` and the send state read.
    QHash<QString, GroupMsgPtr> getLastGroupMsgByGids(const QStringList& gids) const;
    // Per group with unacknowledged rows that have a server id, its newest such row, with only
    // `strGid`, `wGType` and `qwMsgId` read.
    QList<GroupMsgPtr> getAllUnAckMsg(const QStringList& gids) const;
    // Per stored group its highest server message id (groups without one left out): where the
    // group's next start of receiving continues.
    QHash<QString, quint64> getNewestMsgIdOfGroups() const;
    // Of the server ids, those stored at or after the time, as decimal texts.
    QSet<QString> isGroupMsgsExist(const QList<quint64>& msgIds, quint32 time) const;
    // The group's newest `count` rows, newest first.
    QList<GroupMsgPtr> getLastGroupMsgs(const QString& gid, int count) const;
    QList<GroupMsgPtr> getGroupMsgEarlierThan(const QString& gid, quint64 rowId, int count) const;
    // The `count` rows right after the row, newest first.
    QList<GroupMsgPtr> getGroupMsgLaterThan(const QString& gid, quint64 rowId, int count) const;
    int getOlderGroupMsgTotal(const QString& gid, quint64 rowId) const;
    // The oldest page of a history paged by 15 from the newest, newest first.
    QList<GroupMsgPtr> getOldestGroupMsgPage(const QString& gid, quint64 rowId) const;

    // The full row reader: every column, the sender from the text, and the content decoded.
    static GroupMsgPtr pickMsgFromDB(const DbResultSet& row);

private:
    QList<GroupMsgPtr> getAllMsgWithSql(const QString& sql, const QVariantList& values, bool newestFirst = false) const;
    GroupMsgPtr firstMsg(const QString& sql, const QVariantList& values) const;

    UserTableAccess m_access;
    std::mutex m_saveLock;
};
