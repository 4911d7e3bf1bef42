// The read side of the public-service message table: an account's pages, counts, newest and
// unacknowledged rows, and the duplicate check of a save.
#include "public_service/db/PublicSrvDao.h"

#include "public_service/model/PublicSrvMsgProcess.h"

#include "message/db/MsgTable.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/db/DbConnection.h"

#include "platform/Log.h"

using msg_table::u32;
using msg_table::u64;

namespace {

// The column indexes of a result set, looked up once per query rather than once per row.
struct PspColumns {
    int id, time, type, psptype, acktype, content, ack, read, gid, msgid, subtype, isplayed, sendstatus, decodemsg;

    static PspColumns of(const DbResultSet& rows)
    {
        const auto at = [&](const char* name) { return rows.columnIndex(QString::fromLatin1(name)); };
        return {at("id"),  at("time"),  at("type"),    at("psptype"),  at("acktype"),    at("content"),  at("ack"),
                at("read"), at("gid"), at("msgid"), at("subtype"), at("isplayed"), at("sendstatus"), at("decodemsg")};
    }
};

qint64 readInt(const DbResultSet& row, int column)
{
    return column < 0 ? 0 : row.int64(column);
}

QString readText(const DbResultSet& row, int column)
{
    return column < 0 ? QString() : row.text(column);
}

PublicSrvMsgPtr readMessage(const DbResultSet& row, const PspColumns& c)
{
    auto message = std::make_shared<PublicSrvMsg>();
    message->dbId = static_cast<quint64>(readInt(row, c.id));
    message->setTime(static_cast<quint32>(readInt(row, c.time)));
    message->type = static_cast<quint32>(static_cast<qint32>(readInt(row, c.type)));
    message->text = readText(row, c.content);
    message->pspid = readText(row, c.gid);
    message->pspType = static_cast<quint16>(readInt(row, c.psptype));
    message->ackType = static_cast<quint8>(readInt(row, c.acktype));
    message->msgid = static_cast<quint64>(readInt(row, c.msgid));
    message->isAck = readInt(row, c.ack) != 0;
    message->isRead = readInt(row, c.read) != 0;
    message->subType = static_cast<quint32>(static_cast<qint32>(readInt(row, c.subtype)));
    message->isPlayed = readInt(row, c.isplayed) != 0;
    message->setSendStatus(static_cast<qint32>(readInt(row, c.sendstatus)));
    message->decodeText = readText(row, c.decodemsg);
    message->fromUid = message->chatUid();
    message->isSendByMe = CommonMethods::isMySelf(message->fromUid);
    message->msgdata = PublicSrvMsgProcess::decodePSPContentsMsg(message->text);
    PublicSrvMsgProcess::decodePublicMessageContent(message);
    return message;
}

} // namespace

PublicSrvMsgPtr PublicSrvDao::pickMsgFromDB(const DbResultSet& row)
{
    return readMessage(row, PspColumns::of(row));
}

QList<PublicSrvMsgPtr> PublicSrvDao::getAllMsgWithSql(const QString& sql, const QVariantList& values) const
{
    QList<PublicSrvMsgPtr> messages;
    m_access.inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(sql, values);
        if (!rows)
            return;
        const PspColumns columns = PspColumns::of(rows.value());
        while (rows.value().next())
            messages.append(readMessage(rows.value(), columns));
    });
    return messages;
}

PublicSrvMsgPtr PublicSrvDao::firstMsg(const QString& sql, const QVariantList& values) const
{
    const QList<PublicSrvMsgPtr> messages = getAllMsgWithSql(sql, values);
    return messages.isEmpty() ? nullptr : messages.first();
}

int PublicSrvDao::count(const QString& sql, const QVariantList& values) const
{
    return static_cast<int>(m_access.firstInteger(sql, values));
}

quint64 PublicSrvDao::isPSPMsgExist(const PublicSrvMsg& message) const
{
    QString sql;
    QVariantList values;
    const QVariant subType = QVariant::fromValue<qint64>(static_cast<qint32>(message.subType));
    if (message.msgid != 0 && message.subType == 5) {
        // A voice's payload changes when its file is fetched; its server id does not.
        sql = QStringLiteral("SELECT id FROM pspmsg WHERE (gid=? AND time=? AND type=? AND msgid=? AND subtype=?) OR id=?");
        values = {message.pspid, u32(message.time()), u32(message.type), u64(message.msgid), subType, u64(message.dbId)};
    } else if (message.msgid != 0) {
        sql = QStringLiteral("SELECT id FROM pspmsg WHERE (gid=? AND time=? AND type=? AND content=? AND msgid=?) OR id=?");
        values = {message.pspid, u32(message.time()), u32(message.type), message.text, u64(message.msgid), u64(message.dbId)};
    } else {
        sql = QStringLiteral("SELECT id FROM pspmsg WHERE (gid=? AND time=? AND type=? AND content=?) OR id=?");
        values = {message.pspid, u32(message.time()), u32(message.type), message.text, u64(message.dbId)};
    }
    // Asked for every received message: the connection keeps the three forms prepared.
    std::optional<qint64> id;
    m_access.inDatabase([&](DbConnection& db) { id = db.firstIntegerOfKept(sql, values); });
    return static_cast<quint64>(id.value_or(0));
}

PublicSrvMsgPtr PublicSrvDao::getLastPSPMsg(const QString& pspid) const
{
    return firstMsg(QStringLiteral("SELECT * FROM pspmsg WHERE id=(SELECT MAX(id) FROM pspmsg WHERE gid=?)"), {pspid});
}

QList<PublicSrvMsgPtr> PublicSrvDao::getLastPSPMsgs(const QString& pspid, int count) const
{
    return getAllMsgWithSql(QStringLiteral("SELECT * FROM pspmsg WHERE gid=? ORDER BY id DESC LIMIT ?"),
                            {pspid, QVariant::fromValue<qint64>(count)});
}

QList<PublicSrvMsgPtr> PublicSrvDao::getPSPMsgEarlierThan(const QString& pspid, quint64 rowId, int count) const
{
    return getAllMsgWithSql(QStringLiteral("SELECT * FROM pspmsg WHERE gid=? AND id<? ORDER BY id DESC LIMIT ?"),
                            {pspid, u64(rowId), QVariant::fromValue<qint64>(count)});
}

QList<PublicSrvMsgPtr> PublicSrvDao::getAllMsgWithPspid(const QString& pspid, int page) const
{
    if (page < 1 || page > pageCountForAllPSPMsgWithPspid(pspid))
        return {};
    return getAllMsgWithSql(
        QStringLiteral("SELECT * FROM pspmsg WHERE type=0 AND gid=? ORDER BY id DESC LIMIT ? OFFSET ?"),
        {pspid, QVariant::fromValue<qint64>(kPageSize), QVariant::fromValue<qint64>(qint64(page - 1) * kPageSize)});
}

int PublicSrvDao::pageCountForAllPSPMsgWithPspid(const QString& pspid) const
{
    const int messages = count(QStringLiteral("SELECT COUNT(*) FROM pspmsg WHERE type=0 AND gid=?"), {pspid});
    return (messages + kPageSize - 1) / kPageSize;
}

PublicSrvMsgPtr PublicSrvDao::getLastPSPMsgByPspid(const QString& pspid) const
{
    return firstMsg(QStringLiteral("SELECT * FROM pspmsg WHERE gid=? AND msgid>0 ORDER BY time DESC LIMIT 1"), {pspid});
}

PublicSrvMsgPtr PublicSrvDao::getMaxPSPMsgByPspid(const QString& pspid) const
{
    return firstMsg(QStringLiteral("SELECT * FROM pspmsg WHERE gid=? AND msgid>0 ORDER BY msgid DESC LIMIT 1"), {pspid});
}

PublicSrvMsgPtr PublicSrvDao::msgFor(const QString& pspid, quint32 time, quint32 type) const
{
    return firstMsg(QStringLiteral("SELECT * FROM pspmsg WHERE gid=? AND time=? AND type=?"), {pspid, u32(time), u32(type)});
}

PublicSrvMsgPtr PublicSrvDao::msgFor(quint64 rowId) const
{
    return firstMsg(QStringLiteral("SELECT * FROM pspmsg WHERE id=?"), {u64(rowId)});
}

QList<PublicSrvMsgPtr> PublicSrvDao::getPSPMsgWithMsgid(qint64 rowId) const
{
    return getAllMsgWithSql(QStringLiteral("SELECT * FROM pspmsg WHERE id=?"), {QVariant::fromValue(rowId)});
}

QList<PublicSrvMsgPtr> PublicSrvDao::getUnReadMsgWithPspid(const QString& pspid) const
{
    LOG_INFO("getUnReadMsgWithPspid:%@", pspid);
    return getAllMsgWithSql(QStringLiteral("SELECT * FROM pspmsg WHERE type=0 AND read=0 AND gid=? ORDER BY id DESC"),
                            {pspid});
}

int PublicSrvDao::getUnReadMsgCountWithPspid(const QString& pspid) const
{
    return count(QStringLiteral("SELECT COUNT(*) FROM pspmsg WHERE type in (0, 1) AND read=0 AND gid=?"), {pspid});
}

int PublicSrvDao::getAllUnReadMsgCount() const
{
    return count(QStringLiteral("SELECT COUNT(*) FROM pspmsg WHERE type=0 AND read=0"), {});
}

QList<PublicSrvMsgPtr> PublicSrvDao::getUnAckMsgWithPspid(const QString& pspid) const
{
    return getAllMsgWithSql(QStringLiteral("SELECT * FROM pspmsg WHERE type=0 AND ack=0 AND gid=? ORDER BY id ASC"),
                            {pspid});
}

int PublicSrvDao::getUnAckMsgCountWithPspid(const QString& pspid) const
{
    return count(QStringLiteral("SELECT COUNT(*) FROM pspmsg WHERE type=0 AND ack=0 AND gid=?"), {pspid});
}

QList<PublicSrvMsgPtr> PublicSrvDao::getAllUnAckMsg() const
{
    return getAllMsgWithSql(QStringLiteral("SELECT * FROM pspmsg WHERE ack=0 ORDER BY time"), {});
}

int PublicSrvDao::getAllUnAckMsgCount() const
{
    return count(QStringLiteral("SELECT COUNT(*) FROM pspmsg WHERE ack=0"), {});
}

QList<PublicSrvMsgPtr> PublicSrvDao::getAllPSPMsg() const
{
    return getAllMsgWithSql(QStringLiteral("select * from pspmsg"), {});
}

QList<PublicSrvMsgPtr> PublicSrvDao::getAllPSPMsgForDecodemsgIsNull() const
{
    return getAllMsgWithSql(QStringLiteral("select * from pspmsg where decodemsg is null"), {});
}
