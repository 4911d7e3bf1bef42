// The read side of the message table: conversation pages, newest messages, counts,
// unacknowledged messages and the reads of one application's messages.
#include "message/db/MsgDao.h"

#include "message/ChatMsgProcess.h"
#include "message/db/MsgTable.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/db/DbConnection.h"

#include <QSet>

#include <algorithm>

using msg_table::u32;
using msg_table::u64;
using namespace msg_table::types;

namespace {

// The column indexes of a result set, looked up once per query rather than once per row.
struct Columns {
    int id, uidfrom, uidto, uidfrnd, time, type, msg, decodemsg, mutiid, mutidesc, ackid, omsid, ack, read, isplayed,
        appid, appcode, subtype, sendstatus;

    static Columns of(const DbResultSet& rows)
    {
        const auto at = [&](const char* name) { return rows.columnIndex(QString::fromLatin1(name)); };
        return {at("id"),     at("uidfrom"), at("uidto"),    at("uidfrnd"), at("time"),     at("type"),  at("msg"),
                at("decodemsg"), at("mutiid"), at("mutidesc"), at("ackid"), at("omsid"), at("ack"),  at("read"),
                at("isplayed"), at("appid"), at("appcode"), at("subtype"), at("sendstatus")};
    }
};

quint64 readU64(const DbResultSet& row, int column)
{
    return column < 0 ? 0 : static_cast<quint64>(row.int64(column));
}

ChatMsgPtr readMessage(const DbResultSet& row, const Columns& c)
{
    auto message = std::make_shared<ChatMsg>();
    message->dbId = readU64(row, c.id);
    message->fromUid = readU64(row, c.uidfrom);
    message->toUid = readU64(row, c.uidto);
    message->friendUid = readU64(row, c.uidfrnd);
    message->setTime(static_cast<quint32>(readU64(row, c.time)));
    message->type = static_cast<quint32>(static_cast<qint32>(readU64(row, c.type)));
    message->text = c.msg < 0 ? QString() : row.text(c.msg);
    message->decodeText = c.decodemsg < 0 ? QString() : row.text(c.decodemsg);
    message->multiId = readU64(row, c.mutiid);
    message->multiDesc = c.mutidesc < 0 ? QString() : row.text(c.mutidesc);
    message->ackId = readU64(row, c.ackid);
    message->omsId = readU64(row, c.omsid);
    message->isAck = readU64(row, c.ack) != 0;
    message->isRead = readU64(row, c.read) != 0;
    message->isPlayed = readU64(row, c.isplayed) != 0;
    message->appId = static_cast<quint32>(static_cast<qint32>(readU64(row, c.appid)));
    message->appCode = c.appcode < 0 ? QString() : row.text(c.appcode);
    message->subType = static_cast<quint32>(static_cast<qint32>(readU64(row, c.subtype)));
    message->setSendStatus(static_cast<qint32>(readU64(row, c.sendstatus)));
    message->isSendByMe = CommonMethods::isMySelf(message->fromUid);
    ChatMsgProcess::decodeMessageContent(message);
    return message;
}

QList<ChatMsgPtr> readAll(DbResultSet& rows)
{
    QList<ChatMsgPtr> messages;
    const Columns columns = Columns::of(rows);
    while (rows.next())
        messages.append(readMessage(rows, columns));
    return messages;
}

const QString kUnreadOfEveryFriend =
    QStringLiteral("select count(*), uidfrnd from msg where type in (?, ?) and read=0 group by uidfrnd");

// Puts the counts of the rows (count, uidfrnd) in `counts`: of the `listed` friends, when given.
void takeFriendUnreadCounts(platform::Result<DbResultSet>&& rows, const QSet<quint64>* listed, QHash<quint64, int>& counts)
{
    while (rows && rows.value().next()) {
        const auto friendUid = quint64(rows.value().int64(1));
        if (!listed || listed->contains(friendUid))
            counts.insert(friendUid, static_cast<int>(rows.value().int64(0)));
    }
}

} // namespace

ChatMsgPtr MsgDao::pickMsgFromDB(const DbResultSet& row)
{
    return readMessage(row, Columns::of(row));
}

int MsgDao::pickCountFromDB(const QString& sql, const QVariantList& values) const
{
    int count = 0;
    inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(sql, values);
        if (rows && rows.value().next())
            count = static_cast<int>(rows.value().int64(0));
    });
    return count;
}

// The page queries run every time a chat opens or scrolls back: their statements stay prepared on
// the connection (compiling one cost about as much as reading its page).
QList<ChatMsgPtr> MsgDao::getAllMsgWithSql(const QString& sql, const QVariantList& values) const
{
    QList<ChatMsgPtr> messages;
    inDatabase([&](DbConnection& db) {
        auto statement = db.cachedStatement(sql);
        if (!statement)
            return;
        if (auto rows = statement.value().query(values)) {
            messages = readAll(rows.value());
            rows.value().close();
        }
    });
    return messages;
}

ChatMsgPtr MsgDao::firstMsg(const QString& sql, const QVariantList& values) const
{
    ChatMsgPtr message;
    inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(sql, values);
        if (rows && rows.value().next())
            message = pickMsgFromDB(rows.value());
    });
    return message;
}

ChatMsgPtr MsgDao::getLastFrndMsg(quint64 friendUid) const
{
    return firstMsg(QStringLiteral("select * from msg  where uidfrnd=? and type in (?, ?) order by id desc limit 1"),
                    {u64(friendUid), kChat, kSignificanceChat});
}

QList<ChatMsgPtr> MsgDao::getLastFrndMsgs(quint64 friendUid, int count) const
{
    return getAllMsgWithSql(QStringLiteral("select * from msg where type in (?, ?, ?) and uidfrnd=? order by id desc limit ?"),
                            {kChat, kSignificanceChat, kXmlAppMsg, u64(friendUid), count});
}

QList<ChatMsgPtr> MsgDao::getFrndMsgEarlierThan(quint64 friendUid, quint64 rowId, int count) const
{
    return getAllMsgWithSql(
        QStringLiteral("select * from msg where type in (?, ?) and uidfrnd=? and id<? order by id desc limit ?"),
        {kChat, kSignificanceChat, u64(friendUid), u64(rowId), count});
}

QList<ChatMsgPtr> MsgDao::getFrndMsgWithErpEarlierThan(quint64 friendUid, quint64 rowId, int count) const
{
    return getAllMsgWithSql(
        QStringLiteral("select * from msg where type in (?, ?, ?) and uidfrnd=? and id<? order by id desc limit ?"),
        {kChat, kSignificanceChat, kXmlAppMsg, u64(friendUid), u64(rowId), count});
}

QList<ChatMsgPtr> MsgDao::getFrndMsgLaterThan(quint64 friendUid, quint64 rowId, int count) const
{
    QList<ChatMsgPtr> messages =
        getAllMsgWithSql(QStringLiteral("select * from msg where type in (?, ?) and uidfrnd=? and id>? order by id limit ?"),
                         {kChat, kSignificanceChat, u64(friendUid), u64(rowId), count});
    std::reverse(messages.begin(), messages.end());
    return messages;
}

int MsgDao::getOlderFrndMsgTotal(quint64 friendUid, quint64 rowId) const
{
    return pickCountFromDB(QStringLiteral("select count(*) from msg where type in (?, ?) and uidfrnd=? and id<?"),
                           {kChat, kSignificanceChat, u64(friendUid), u64(rowId)});
}

QList<ChatMsgPtr> MsgDao::getOldestFrndMsgPage(quint64 friendUid, quint64 rowId) const
{
    constexpr int kHistoryPageSize = 15;
    const int older = getOlderFrndMsgTotal(friendUid, rowId);
    if (older == 0)
        return {};
    const int pageSize = older % kHistoryPageSize == 0 ? kHistoryPageSize : older % kHistoryPageSize;
    QList<ChatMsgPtr> messages =
        getAllMsgWithSql(QStringLiteral("select * from msg where type in (?, ?) and uidfrnd=? and id<? order by id limit ?"),
                         {kChat, kSignificanceChat, u64(friendUid), u64(rowId), pageSize});
    std::reverse(messages.begin(), messages.end());
    return messages;
}

QHash<QString, ChatMsgPtr> MsgDao::getLastFriendMsg(const QList<quint64>& friendUids) const
{
    QHash<QString, ChatMsgPtr> newest;
    inDatabase([&](DbConnection& db) {
        msg_table::forEachIdChunk(friendUids, 2, [&](QString placeholders, QVariantList values) {
            values << kChat << kSignificanceChat;
            // Each friend's newest chat message from the end of the friend's (uidfrnd, id) index,
            // which stops at the first chat row: grouping the friends' rows would read them all.
            placeholders.replace(QLatin1Char('?'), QStringLiteral("(?)"));
            // (The friends are a named table: SQLCipher's SQLite names no columns of a bare VALUES.)
            auto rows = db.executeQuery(QStringLiteral("with f(uid) as (values %1) select m.id, m.uidfrnd, m.sendstatus from f "
                                                       "join msg m on m.id = (select id from msg where uidfrnd = f.uid and type in "
                                                       "(?, ?) order by id desc limit 1)")
                                            .arg(placeholders),
                                        values);
            while (rows && rows.value().next()) {
                auto message = std::make_shared<ChatMsg>();
                message->dbId = static_cast<quint64>(rows.value().int64(0));
                message->friendUid = static_cast<quint64>(rows.value().int64(1));
                message->setSendStatus(static_cast<qint32>(rows.value().int64(2)));
                newest.insert(QString::number(static_cast<qint64>(message->friendUid)), message);
            }
        });
    });
    return newest;
}

ChatMsgPtr MsgDao::getLastOffineChatMsg() const
{
    return firstMsg(QStringLiteral("SELECT * FROM [msg] WHERE time=(SELECT max(time) FROM [msg] WHERE type IN(?, ?, ?) AND "
                                   "omsid>0)"),
                    {kChat, kSignificanceChat, kXmlAppMsg});
}

ChatMsgPtr MsgDao::getLastMicroblogSignificanceMsgWithId(quint64 friendUid) const
{
    return firstMsg(QStringLiteral("select * from msg where uidfrnd = ? and type = 195 and subtype = 11 order by id desc "
                                   "limit 1"),
                    {u64(friendUid)});
}

ChatMsgPtr MsgDao::msgFor(quint64 rowId) const
{
    return firstMsg(QStringLiteral("select * from msg where id=?"), {u64(rowId)});
}

QList<ChatMsgPtr> MsgDao::getUnAckMsgWithUid(quint64 uid) const
{
    return getAllMsgWithSql(QStringLiteral("select * from msg where type in (?, ?, ?) and ack = 0 and ( uidfrom = ? or "
                                           "uidto = ? ) order by id desc, time desc"),
                            {kChat, kSignificanceChat, kXmlAppMsg, u64(uid), u64(uid)});
}

QList<ChatMsgPtr> MsgDao::getAllUnAckMsg(const QList<quint64>& friendUids) const
{
    QList<ChatMsgPtr> unacknowledged;
    inDatabase([&](DbConnection& db) {
        msg_table::forEachIdChunk(friendUids, 0, [&](const QString& placeholders, const QVariantList& values) {
            auto rows = db.executeQuery(
                QStringLiteral("select id, ackid, omsid, uidfrnd from msg where ack = 0 and uidfrnd in (%1)").arg(placeholders),
                values);
            while (rows && rows.value().next()) {
                auto message = std::make_shared<ChatMsg>();
                message->dbId = static_cast<quint64>(rows.value().int64(0));
                message->ackId = static_cast<quint64>(rows.value().int64(1));
                message->omsId = static_cast<quint64>(rows.value().int64(2));
                message->friendUid = static_cast<quint64>(rows.value().int64(3));
                unacknowledged.append(message);
            }
        });
    });
    // Chunks come one after the other: order the whole list newest first, as one query would.
    std::sort(unacknowledged.begin(), unacknowledged.end(),
              [](const ChatMsgPtr& a, const ChatMsgPtr& b) { return a->dbId > b->dbId; });
    return unacknowledged;
}

int MsgDao::getUnReadMsgCountWithUid(quint64 friendUid) const
{
    return pickCountFromDB(QStringLiteral("select count(*) from msg where type in (?, ?) and read=0 and uidfrnd=?"),
                           {kChat, kSignificanceChat, u64(friendUid)});
}

QHash<quint64, int> MsgDao::getUnReadMsgCountWithUids(const QList<quint64>& friendUids) const
{
    QHash<quint64, int> counts;
    inDatabase([&](DbConnection& db) {
        if (friendUids.size() > msg_table::kListedCountedTogether) {
            const QSet<quint64> listed(friendUids.begin(), friendUids.end());
            takeFriendUnreadCounts(db.executeQuery(kUnreadOfEveryFriend, {kChat, kSignificanceChat}), &listed, counts);
            return;
        }
        msg_table::forEachIdChunk(friendUids, 2, [&](const QString& placeholders, const QVariantList& ids) {
            const QVariantList values = QVariantList{kChat, kSignificanceChat} + ids;
            takeFriendUnreadCounts(db.executeQuery(QStringLiteral("select count(*), uidfrnd from msg where type in (?, ?) and read=0 "
                                                            "and uidfrnd in (%1) group by uidfrnd")
                                                 .arg(placeholders),
                                             values),
                             nullptr, counts);
        });
    });
    return counts;
}

QHash<quint64, int> MsgDao::getUnReadMsgCountOfEveryFriend() const
{
    QHash<quint64, int> counts;
    m_access.inReader([&](DbConnection& db) {
        takeFriendUnreadCounts(db.executeQuery(kUnreadOfEveryFriend, {kChat, kSignificanceChat}), nullptr, counts);
    });
    return counts;
}

ChatMsgPtr MsgDao::getLastAppMsg(quint32 appId, const QString& appCode) const
{
    return firstMsg(QStringLiteral("select * from msg where id=(select max(id) from msg where type in (?,?) and appid=? and "
                                   "appcode=?)"),
                    {kJsonAppMsg, kXmlAppMsg, u32(appId), appCode});
}

ChatMsgPtr MsgDao::getLastUnreadAppMsg(quint32 appId, const QString& appCode) const
{
    return firstMsg(QStringLiteral("select * from msg where id=(select max(id) from msg where type in (?,?) and appid=? and "
                                   "appcode=? and read = 0)"),
                    {kJsonAppMsg, kXmlAppMsg, u32(appId), appCode});
}

QList<ChatMsgPtr> MsgDao::getUnreadAppMsg(quint32 appId, const QString& appCode) const
{
    return getAllMsgWithSql(QStringLiteral("select * from msg where type in (?,?) and appid=? and appcode=? and read = 0"),
                            {kJsonAppMsg, kXmlAppMsg, u32(appId), appCode});
}

QList<ChatMsgPtr> MsgDao::getLastAppMsgs(quint32 appId, const QString& appCode, int count) const
{
    return getAllMsgWithSql(
        QStringLiteral("select * from msg where type in (?,?) and appid=? and appcode=? order by time desc limit ?"),
        {kJsonAppMsg, kXmlAppMsg, u32(appId), appCode, count});
}

QList<ChatMsgPtr> MsgDao::getAppMsgEarlierThan(quint32 appId, const QString& appCode, quint64 rowId, int count) const
{
    return getAllMsgWithSql(
        QStringLiteral("select * from msg where type in (?,?) and appid=? and appcode=? and id<? order by id desc limit ?"),
        {kJsonAppMsg, kXmlAppMsg, u32(appId), appCode, u64(rowId), count});
}

ChatMsgPtr MsgDao::getAppMsgWithId(quint64 rowId, quint32 appId, const QString& appCode) const
{
    return firstMsg(QStringLiteral("select * from msg where id=? and type in (?,?) and appid=? and appcode=?"),
                    {u64(rowId), kJsonAppMsg, kXmlAppMsg, u32(appId), appCode});
}

QList<ChatMsgPtr> MsgDao::getUnAckAppMsgWithAppId(quint32 appId, const QString& appCode) const
{
    return getAllMsgWithSql(QStringLiteral("select * from msg where type in (?,?) and appid=? and appcode=? and ack=0 order "
                                           "by id desc,time desc"),
                            {kJsonAppMsg, kXmlAppMsg, u32(appId), appCode});
}

int MsgDao::getUnReadAppMsgCountWithAppId(quint32 appId, const QString& appCode) const
{
    return pickCountFromDB(
        QStringLiteral("select count(*) from msg where type in (?,?) and appid=? and appcode=? and read=0"),
        {kJsonAppMsg, kXmlAppMsg, u32(appId), appCode});
}

QHash<std::pair<quint32, QString>, int> MsgDao::getUnReadAppMsgCounts() const
{
    QHash<std::pair<quint32, QString>, int> counts;
    inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("select appid, appcode, count(*) from msg where type in (?,?) and read=0 and "
                                                   "appcode is not null group by appid, appcode"),
                                    {kJsonAppMsg, kXmlAppMsg});
        while (rows && rows.value().next())
            counts.insert({quint32(rows.value().int64(0)), rows.value().text(1)}, static_cast<int>(rows.value().int64(2)));
    });
    return counts;
}

int MsgDao::pageCountForAllAppMsgWithAppId(quint32 appId, const QString& appCode) const
{
    const int count = pickCountFromDB(QStringLiteral("select count(*) from msg where type in (?,?) and appid=? and appcode=?"),
                                      {kJsonAppMsg, kXmlAppMsg, u32(appId), appCode});
    return count / kAppMsgPageSize + (count % kAppMsgPageSize != 0 ? 1 : 0);
}
