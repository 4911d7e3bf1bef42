// The read side of the group message table: a group's pages, counts, newest and
// unacknowledged rows, and the duplicate check of a received batch.
#include "message/db/GroupDao.h"

#include "message/ChatMsgProcess.h"
#include "message/db/MsgTable.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/db/DbConnection.h"

#include <QSet>

#include <algorithm>

using msg_table::u64;

namespace {

// The column indexes of a result set, looked up once per query rather than once per row.
struct GroupColumns {
    int id, time, type, content, ack, read, gid, gType, msgid, subtype, isplayed, sendstatus, decodemsg;

    static GroupColumns of(const DbResultSet& rows)
    {
        const auto at = [&](const char* name) { return rows.columnIndex(QString::fromLatin1(name)); };
        return {at("id"),  at("time"),    at("type"),     at("content"),    at("ack"),       at("read"),     at("gid"),
                at("gType"), at("msgid"), at("subtype"), at("isplayed"), at("sendstatus"), at("decodemsg")};
    }
};

qint64 readGroupInt(const DbResultSet& row, int column)
{
    return column < 0 ? 0 : row.int64(column);
}

QString readGroupText(const DbResultSet& row, int column)
{
    return column < 0 ? QString() : row.text(column);
}

GroupMsgPtr readGroupMessage(const DbResultSet& row, const GroupColumns& c)
{
    auto message = std::make_shared<GroupMsg>();
    message->dbId = static_cast<quint64>(readGroupInt(row, c.id));
    message->setTime(static_cast<quint32>(readGroupInt(row, c.time)));
    message->type = static_cast<quint32>(static_cast<qint32>(readGroupInt(row, c.type)));
    message->text = readGroupText(row, c.content);
    message->isAck = readGroupInt(row, c.ack) != 0;
    message->isRead = readGroupInt(row, c.read) != 0;
    message->strGid = readGroupText(row, c.gid);
    message->wGType = static_cast<quint16>(readGroupInt(row, c.gType));
    message->qwMsgId = static_cast<quint64>(readGroupInt(row, c.msgid));
    message->subType = static_cast<quint32>(static_cast<qint32>(readGroupInt(row, c.subtype)));
    message->isPlayed = readGroupInt(row, c.isplayed) != 0;
    message->setSendStatus(static_cast<qint32>(readGroupInt(row, c.sendstatus)));
    message->decodeText = readGroupText(row, c.decodemsg);
    message->fromUid = message->chatUid();
    message->isSendByMe = CommonMethods::isMySelf(message->fromUid);
    ChatMsgProcess::decodeMessageContent(message);
    return message;
}

// The newest row per group of the rows the condition selects, as explicit max(id) per group.
QString newestPerGroup(const QString& columns, const QString& condition, const QString& placeholders)
{
    return QStringLiteral("SELECT %1 FROM groupmsg WHERE id IN (SELECT max(id) FROM groupmsg WHERE %2 AND gid IN (%3) "
                          "GROUP BY gid)")
        .arg(columns, condition, placeholders);
}

const QString kUnreadOfEveryGroup =
    QStringLiteral("SELECT count(*), gid FROM groupmsg WHERE type in (0, 2, 4) AND read=0 group by gid");

// Puts the counts of the rows (count, gid) in `counts`: of the `listed` groups, when given.
void takeGroupUnreadCounts(platform::Result<DbResultSet>&& rows, const QSet<QString>* listed, QHash<QString, int>& counts)
{
    while (rows && rows.value().next()) {
        const QString gid = rows.value().text(1);
        if (!listed || listed->contains(gid))
            counts.insert(gid, static_cast<int>(rows.value().int64(0)));
    }
}

} // namespace

GroupMsgPtr GroupDao::pickMsgFromDB(const DbResultSet& row)
{
    return readGroupMessage(row, GroupColumns::of(row));
}

QList<GroupMsgPtr> GroupDao::getAllMsgWithSql(const QString& sql, const QVariantList& values, bool newestFirst) const
{
    QList<GroupMsgPtr> messages;
    m_access.inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(sql, values);
        if (!rows)
            return;
        const GroupColumns columns = GroupColumns::of(rows.value());
        while (rows.value().next())
            messages.append(readGroupMessage(rows.value(), columns));
    });
    if (newestFirst)
        std::reverse(messages.begin(), messages.end());
    return messages;
}

GroupMsgPtr GroupDao::firstMsg(const QString& sql, const QVariantList& values) const
{
    const QList<GroupMsgPtr> messages = getAllMsgWithSql(sql, values);
    return messages.isEmpty() ? nullptr : messages.first();
}

int GroupDao::getUnReadMsgCountWithGid(const QString& gid) const
{
    return static_cast<int>(m_access.firstInteger(
        QStringLiteral("SELECT COUNT(*) FROM groupmsg WHERE type in (0, 2, 4) AND read=0 AND gid=?"), {gid}));
}

QHash<QString, int> GroupDao::getUnReadMsgCountWithGids(const QStringList& gids) const
{
    QHash<QString, int> counts;
    m_access.inDatabase([&](DbConnection& db) {
        if (gids.size() > msg_table::kListedCountedTogether) {
            const QSet<QString> listed(gids.begin(), gids.end());
            takeGroupUnreadCounts(db.executeQuery(kUnreadOfEveryGroup), &listed, counts);
            return;
        }
        msg_table::forEachChunk(msg_table::textValues(gids), 0, [&](const QString& placeholders, const QVariantList& values) {
            takeGroupUnreadCounts(db.executeQuery(QStringLiteral("SELECT count(*), gid FROM groupmsg WHERE type in (0, 2, 4) AND "
                                                            "read=0 AND gid in (%1) group by gid")
                                                 .arg(placeholders),
                                             values),
                             nullptr, counts);
        });
    });
    return counts;
}

QHash<QString, int> GroupDao::getUnReadMsgCountOfEveryGroup() const
{
    QHash<QString, int> counts;
    m_access.inReader([&](DbConnection& db) { takeGroupUnreadCounts(db.executeQuery(kUnreadOfEveryGroup), nullptr, counts); });
    return counts;
}

GroupMsgPtr GroupDao::getMaxGroupMsgByGid(const QString& gid) const
{
    return firstMsg(QStringLiteral("SELECT * FROM [groupmsg] WHERE gid=? AND msgid>0 order by id desc limit 1"), {gid});
}

GroupMsgPtr GroupDao::getLastGroupMsg(const QString& gid) const
{
    return firstMsg(QStringLiteral("SELECT * FROM groupmsg WHERE id=(SELECT MAX(id) FROM groupmsg WHERE gid=?)"), {gid});
}

QHash<QString, GroupMsgPtr> GroupDao::getLastGroupMsgByGids(const QStringList& gids) const
{
    QHash<QString, GroupMsgPtr> newest;
    m_access.inDatabase([&](DbConnection& db) {
        msg_table::forEachChunk(msg_table::textValues(gids), 0, [&](QString placeholders, const QVariantList& values) {
            // Each group's newest chat row from the end of its (gid, id) index, which stops at the
            // first such row: grouping the groups' rows for max(id) would read every one of them.
            placeholders.replace(QLatin1Char('?'), QStringLiteral("(?)"));
            auto rows = db.executeQuery(QStringLiteral("with g(gid) as (values %1) select m.id, m.gid, m.msgid, m.sendstatus "
                                                       "from g join groupmsg m on m.id = (select id from groupmsg where gid = "
                                                       "g.gid and type in (0, 195) order by id desc limit 1)")
                                            .arg(placeholders),
                                        values);
            while (rows && rows.value().next()) {
                auto message = std::make_shared<GroupMsg>();
                message->dbId = static_cast<quint64>(rows.value().int64(0));
                message->strGid = rows.value().text(1);
                message->qwMsgId = static_cast<quint64>(rows.value().int64(2));
                message->setSendStatus(static_cast<qint32>(rows.value().int64(3)));
                newest.insert(message->strGid, message);
            }
        });
    });
    return newest;
}

QHash<QString, quint64> GroupDao::getNewestMsgIdOfGroups() const
{
    QHash<QString, quint64> newest;
    m_access.inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("SELECT gid, max(msgid) FROM groupmsg WHERE msgid>0 GROUP BY gid"), {});
        while (rows && rows.value().next())
            newest.insert(rows.value().text(0), static_cast<quint64>(rows.value().int64(1)));
    });
    return newest;
}

QList<GroupMsgPtr> GroupDao::getAllUnAckMsg(const QStringList& gids) const
{
    QList<GroupMsgPtr> unacknowledged;
    m_access.inDatabase([&](DbConnection& db) {
        msg_table::forEachChunk(msg_table::textValues(gids), 0, [&](const QString& placeholders, const QVariantList& values) {
            auto rows = db.executeQuery(
                newestPerGroup(QStringLiteral("gid, gType, msgid"), QStringLiteral("ack=0 AND msgid>0"), placeholders),
                values);
            while (rows && rows.value().next()) {
                auto message = std::make_shared<GroupMsg>();
                message->strGid = rows.value().text(0);
                message->wGType = static_cast<quint16>(rows.value().int64(1));
                message->qwMsgId = static_cast<quint64>(rows.value().int64(2));
                unacknowledged.append(message);
            }
        });
    });
    return unacknowledged;
}

QSet<QString> GroupDao::isGroupMsgsExist(const QList<quint64>& msgIds, quint32 time) const
{
    QSet<QString> stored;
    m_access.inDatabase([&](DbConnection& db) {
        msg_table::forEachIdChunk(msgIds, 1, [&](const QString& placeholders, const QVariantList& values) {
            auto rows = db.executeQuery(
                QStringLiteral("SELECT msgid FROM groupmsg WHERE time>=? and msgid in (%1)").arg(placeholders),
                QVariantList{msg_table::u32(time)} + values);
            while (rows && rows.value().next())
                stored.insert(QString::number(rows.value().int64(0)));
        });
    });
    return stored;
}

QList<GroupMsgPtr> GroupDao::getLastGroupMsgs(const QString& gid, int count) const
{
    return getAllMsgWithSql(QStringLiteral("SELECT * FROM groupmsg WHERE gid=? ORDER BY id DESC LIMIT ?"), {gid, count});
}

QList<GroupMsgPtr> GroupDao::getGroupMsgEarlierThan(const QString& gid, quint64 rowId, int count) const
{
    return getAllMsgWithSql(QStringLiteral("SELECT * FROM groupmsg WHERE gid=? AND id<? ORDER BY id DESC LIMIT ?"),
                            {gid, u64(rowId), count});
}

QList<GroupMsgPtr> GroupDao::getGroupMsgLaterThan(const QString& gid, quint64 rowId, int count) const
{
    return getAllMsgWithSql(QStringLiteral("SELECT * FROM groupmsg WHERE gid=? AND id>? ORDER BY id LIMIT ?"),
                            {gid, u64(rowId), count}, true);
}

int GroupDao::getOlderGroupMsgTotal(const QString& gid, quint64 rowId) const
{
    return static_cast<int>(
        m_access.firstInteger(QStringLiteral("SELECT COUNT(*) FROM groupmsg WHERE gid=? AND id<?"), {gid, u64(rowId)}));
}

QList<GroupMsgPtr> GroupDao::getOldestGroupMsgPage(const QString& gid, quint64 rowId) const
{
    const int older = getOlderGroupMsgTotal(gid, rowId);
    if (older == 0)
        return {};
    const int pageSize = older % kHistoryPageSize == 0 ? kHistoryPageSize : older % kHistoryPageSize;
    return getAllMsgWithSql(QStringLiteral("SELECT * FROM groupmsg WHERE gid=? AND id<? ORDER BY id LIMIT ?"),
                            {gid, u64(rowId), pageSize}, true);
}
