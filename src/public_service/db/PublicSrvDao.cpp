#include "public_service/db/PublicSrvDao.h"

#include "public_service/db/detail/PspTableUpgrade.h"

#include "message/db/MsgTable.h"

#include "foundation/db/DbConnection.h"

#include "platform/Log.h"

#include <QVariantMap>

using msg_table::flag;
using msg_table::u32;
using msg_table::u64;

namespace {

const QString kTable = QStringLiteral("pspmsg");

const QString kCreateTable = QStringLiteral(
    "CREATE TABLE if not exists pspmsg ([id] integer NOT NULL PRIMARY KEY AUTOINCREMENT,[time] integer DEFAULT "
    "0,[type] integer,[psptype] integer,[acktype] integer,[content] text,[ack] boolean DEFAULT 'false',[read] boolean "
    "DEFAULT 'false',[gid] text,[gType] integer,[msgid] integer,[subtype] integer,[isplayed] Boolean DEFAULT "
    "'false',[sendStatus] VARCHAR,decodemsg TEXT DEFAULT NULL)");

QStringList indexes()
{
    return {QStringLiteral("CREATE INDEX IF NOT EXISTS [idx_pspmsg_time] ON [pspmsg] ([time]);"),
            QStringLiteral("CREATE INDEX IF NOT EXISTS [idx_pspmsg_read_type] ON [pspmsg] ([read], [type]);"),
            // A chat's pages select one account's rows by row id: without it an account with few
            // messages scans the whole table.
            QStringLiteral("CREATE INDEX IF NOT EXISTS [idx_pspmsg_gid_id] ON [pspmsg] ([gid], [id]);"),
            // The copy check of a message with a server id: otherwise it walks every row of the same
            // second (an offline burst arrives with one time for all), then checks their contents.
            QStringLiteral("CREATE INDEX IF NOT EXISTS [idx_pspmsg_gid_msgid] ON [pspmsg] ([gid], [msgid]);")};
}

const QString kInsert = QStringLiteral(
    "INSERT INTO pspmsg (msgid, gid, psptype,acktype, time, type, content, ack, read, subtype, isplayed, "
    "sendstatus,decodemsg) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");

QVariant i32(qint32 value)
{
    return QVariant::fromValue<qint64>(value);
}

// The thirteen values every insert and update writes, in the statements' order.
QVariantList rowValues(const PublicSrvMsg& message)
{
    return {u64(message.msgid),
            message.pspid,
            u32(message.pspType),
            u32(message.ackType),
            u32(message.time()),
            u32(message.type),
            message.text,
            flag(message.isAck),
            flag(message.isRead),
            i32(static_cast<qint32>(message.subType)),
            flag(message.isPlayed),
            i32(message.sendStatus()),
            message.decodeText};
}

} // namespace

PublicSrvDao& PublicSrvDao::instance()
{
    static PublicSrvDao dao(UserTableAccess::currentUserQueue());
    return dao;
}

bool PublicSrvDao::databaseUpdateDao(std::int64_t oldVersion) const
{
    const psp_db::UserDatabaseFiles files = psp_db::currentUserDatabaseFiles();
    return !files.path.isEmpty() && databaseUpdateAtPath(files.path, files.templatePath, oldVersion);
}

bool PublicSrvDao::databaseUpdateAtPath(const QString& path, const QString& templatePath, std::int64_t oldVersion)
{
    return psp_db::upgradeTableAtPath(path, templatePath, kTable, [oldVersion](DbConnection&) {
        return std::optional<QStringList>(dbUpdateTo22(oldVersion));
    });
}

QStringList PublicSrvDao::dbUpdateTo22(std::int64_t oldVersion)
{
    return (oldVersion <= 21 ? QStringList{kCreateTable} : QStringList{}) + indexes();
}

quint64 PublicSrvDao::addPSPMsg(const PublicSrvMsgPtr& message) const
{
    if (!message)
        return 0;
    m_access.inDatabase([&](DbConnection& db) {
        // Run for every received message: the connection keeps the insert prepared.
        if (const platform::Status added = db.executeKept(kInsert, rowValues(*message)); added)
            message->dbId = static_cast<quint64>(db.lastInsertRowId());
        else
            LOG_ERROR("storing a public-service message failed: %@", added.error().localizedDescription());
    });
    return message->dbId;
}

QList<PublicSrvMsgPtr> PublicSrvDao::addNewPSPMsgs(const QList<PublicSrvMsgPtr>& messages) const
{
    QList<PublicSrvMsgPtr> added;
    // Inside the block the checks and inserts reach the same connection (the queue is
    // re-entrant), so a record sees the rows of the records before it.
    const bool committed = m_access.inTransaction([&](DbConnection&) {
        for (const PublicSrvMsgPtr& message : messages) {
            // A row that cannot be written is logged and left out; the others still go in.
            if (message && isPSPMsgExist(*message) == 0 && addPSPMsg(message) != 0)
                added.append(message);
        }
        return true;
    });
    if (committed)
        return added;
    for (const PublicSrvMsgPtr& message : std::as_const(added))
        message->dbId = 0;
    return {};
}

quint64 PublicSrvDao::savePSPMsg(const PublicSrvMsgPtr& message)
{
    if (!message)
        return 0;
    std::lock_guard lock(m_saveLock);
    if (const quint64 stored = isPSPMsgExist(*message); stored != 0) {
        message->dbId = stored;
        updatePSPMsg(*message);
    } else {
        addPSPMsg(message);
    }
    LOG_INFO("群消息保存: gid=%@, 数据表id=%llu, 消息:{msgid=%llu, time=%tu, type=%zd, msg=%@}", message->pspid,
             message->dbId, message->msgid, message->time(), message->type, message->text);
    return message->dbId;
}

void PublicSrvDao::updatePSPMsg(const PublicSrvMsg& message) const
{
    if (message.dbId == 0)
        return;
    m_access.update(QStringLiteral("UPDATE pspmsg SET msgid=?, gid=?, psptype=?, acktype=?, time=?, type=?, content=?, "
                                   "ack=?, read=?, subtype=?, isplayed=?, sendstatus=?, decodemsg=? WHERE id=?"),
                    rowValues(message) << u64(message.dbId));
}

bool PublicSrvDao::deleteMsgWithPSPMsgDwID(quint64 rowId) const
{
    const bool deleted = m_access.update(QStringLiteral("DELETE FROM pspmsg WHERE id=?"), {u64(rowId)});
    if (deleted)
        LOG_INFO("delete pspmsg successed");
    return deleted;
}

bool PublicSrvDao::deleteAllMsgWithPspid(const QString& pspid) const
{
    return m_access.update(QStringLiteral("DELETE FROM pspmsg WHERE (type BETWEEN ? AND ?) AND gid=?"),
                           {i32(0), i32(4), pspid});
}

bool PublicSrvDao::deleteAllMsgWithPspid(const QString& pspid, quint32 pspType) const
{
    const bool deleted = deleteAllMsgWithPspid(pspid);
    if (deleted)
        UserTableAccess::postEvent(kHistoryDeletedEvent, QVariantMap{{QStringLiteral("type"), QVariant::fromValue(pspType)},
                                                                     {QStringLiteral("ex_id"), pspid}});
    return deleted;
}

void PublicSrvDao::setAllMsgRead(const QString& pspid) const
{
    m_access.update(QStringLiteral("UPDATE pspmsg SET read=? WHERE gid=? AND read=?"), {flag(true), pspid, flag(false)});
}

void PublicSrvDao::setAllMsgAck(const QString& pspid) const
{
    m_access.update(QStringLiteral("UPDATE pspmsg SET ack=? WHERE gid=? AND ack=?"), {flag(true), pspid, flag(false)});
}

bool PublicSrvDao::setMsgAckRead(const QString& pspid) const
{
    return m_access.update(QStringLiteral("UPDATE pspmsg SET ack=?, read=? WHERE gid=? AND (ack=? OR read=?)"),
                           {flag(true), flag(true), pspid, flag(false), flag(false)});
}

void PublicSrvDao::ackPSPMsg(const PublicSrvMsg& message, bool isRead) const
{
    m_access.update(QStringLiteral("UPDATE pspmsg SET ack=?, read=? WHERE msgid=? AND gid=?"),
                    {flag(true), flag(isRead), u64(message.msgid), message.pspid});
}

void PublicSrvDao::setMsgPlayed(const QString& pspid, quint64 rowId, bool played) const
{
    m_access.update(QStringLiteral("UPDATE pspmsg SET isplayed=? WHERE id=? AND gid=?"), {flag(played), u64(rowId), pspid});
}
