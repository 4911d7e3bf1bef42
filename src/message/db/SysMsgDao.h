#pragma once

#include "message/SysMsg.h"
#include "message/db/UserTableAccess.h"

#include <QList>
#include <QStringList>

#include <functional>

class DbResultSet;

// Table `sysmsg` of the current user's database: the user's system notices (friend requests
// and answers, group notices), one row per SysMsg. The only owner of the table's SQL.
//
// Every operation runs in one synchronous block of the user database's queue (any thread) and
// posts its event after the block, on the caller's thread: 1601 a system message saved, 2679 a
// group system message saved, 1604 the table cleared. Rows are read inside the block and
// decoded after it, because a notice's sentence may ask the server for a group's name.
class SysMsgDao {
public:
    static constexpr std::uint32_t kSysMsgSavedEvent = 1601;
    static constexpr std::uint32_t kGroupSysMsgSavedEvent = 2679;
    static constexpr std::uint32_t kSysMsgClearedEvent = 1604;

    // The DAO of the registry's user database.
    static SysMsgDao& instance();
    explicit SysMsgDao(UserTableAccess::QueueProvider queue) : m_access(std::move(queue)) {}

    // The statements that bring the table of a database of that schema version up to date (run by
    // the user database's upgrade): it is made when missing, and made anew from version 14 or
    // older (its rows are of an older form); then its indexes.
    static QStringList dbUpdate(std::int64_t oldVersion);

    // --- Writes ---

    // Updates the stored copy in place or inserts the message; posts 1601 or 2679 by its type
    // on success. A redelivered copy never undoes what the user did: the stored read,
    // acknowledged and acted-on flags stay (the copy's are ORed in), and so does the result of
    // an approval already acted on.
    bool saveSysMsg(const SysMsgPtr& message) const;
    bool insertNewSysMsg(const SysMsgPtr& message) const;
    // Replaces the row with the record's fields (no merging); sets `dbId` to the row.
    bool updateSysMsg(quint64 rowId, const SysMsgPtr& message) const;
    // The row id of the stored copy (same acknowledgement or message-store id in either column,
    // same content); 0 when none.
    quint64 hasExistSysMsg(const SysMsg& message) const;
    bool setSysMsgAcked(quint64 rowId) const;
    bool setSysMsgRead(quint64 rowId, bool read) const;
    bool setAllSysMsgAckRead() const;
    bool setSysMsgActioned(quint64 rowId) const;
    // Deletes every row; posts 1604 on success, then calls `completion` (when given) with the
    // result on the caller's thread.
    bool clearSysMsg(const std::function<void(bool)>& completion = {}) const;

    // --- Reads ---

    int getAllUnreadSysMsgCount() const;
    QList<SysMsgPtr> getAllUnackSysMsg() const;
    SysMsgPtr getLastSysMsg() const;
    // Up to `count` messages, latest first (equal times by row id, newest first).
    QList<SysMsgPtr> getLastSysMsgsCount(int count) const;
    // The page after a message at (time, row id), in the order of getLastSysMsgsCount(): rows
    // sharing the boundary second are neither skipped nor repeated.
    QList<SysMsgPtr> getSysMsgEarlierThan(quint32 time, quint64 rowId, int count) const;
    // Messages strictly older than the time.
    QList<SysMsgPtr> getSysMsgEarlierThan(quint32 time, int count) const
    {
        return getSysMsgEarlierThan(time, 0, count);
    }

private:
    // Rows read in the block, then decoded after it.
    QList<SysMsgPtr> readAll(const QString& sql, const QVariantList& values) const;
    static void notifyToUI(const SysMsgPtr& message);

    UserTableAccess m_access;
};
