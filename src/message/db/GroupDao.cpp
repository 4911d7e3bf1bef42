#include "message/db/GroupDao.h"

#include "message/db/GroupMsgTable.h"
#include "message/db/MsgTable.h"

#include "foundation/db/DbConnection.h"

#include "platform/Log.h"

#include <QElapsedTimer>
#include <QVariantMap>

using msg_table::flag;
using msg_table::u32;
using msg_table::u64;

namespace {

const QString kGroupInsert = QStringLiteral(
    "INSERT INTO groupmsg (msgid, gid, gType, time, type, content, ack, read, subtype, isplayed, sendstatus,decodemsg) "
    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");

// The twelve values every insert and update writes, in the statements' order.
QVariantList groupRowValues(const GroupMsg& message)
{
    return {u64(message.qwMsgId),
            message.strGid,
            u32(message.wGType),
            u32(message.time()),
            u32(message.type),
            message.text,
            flag(message.isAck),
            flag(message.isRead),
            QVariant::fromValue<qint64>(static_cast<qint32>(message.subType)),
            flag(message.isPlayed),
            QVariant::fromValue<qint64>(message.sendStatus()),
            message.decodeText};
}

} // namespace

GroupDao& GroupDao::instance()
{
    static GroupDao dao(UserTableAccess::currentUserQueue(), UserTableAccess::currentUserReaderQueue());
    return dao;
}

QStringList GroupDao::dbUpdate(std::int64_t oldVersion)
{
    QStringList statements{groupmsg_table::kCreateMissingTable};
    if (oldVersion <= 14)
        statements << QStringLiteral("DROP TABLE groupmsg") << groupmsg_table::kCreateMissingTable;
    return statements + groupmsg_table::indexes();
}

quint64 GroupDao::addGroupMsg(const GroupMsgPtr& message) const
{
    if (!message)
        return 0;
    bool added = false;
    m_access.inDatabase([&](DbConnection& db) {
        added = static_cast<bool>(db.executeUpdate(kGroupInsert, groupRowValues(*message)));
        if (added)
            message->dbId = static_cast<quint64>(db.lastInsertRowId());
    });
    if (added)
        UserTableAccess::postEvent(kGroupMsgStoredEvent, QVariant::fromValue(message));
    return message->dbId;
}

void GroupDao::addGroupMsgs(const QList<GroupMsgPtr>& messages) const
{
    m_access.inTransaction([&](DbConnection& db) {
        for (const GroupMsgPtr& message : messages) {
            if (!message)
                continue;
            if (const platform::Status added = db.executeUpdate(kGroupInsert, groupRowValues(*message)); added)
                message->dbId = static_cast<quint64>(db.lastInsertRowId());
            else
                LOG_ERROR("storing a group message failed: %@", added.error().localizedDescription());
        }
        return true;
    });
}

void GroupDao::updateGroupMsg(const GroupMsg& message) const
{
    if (message.dbId == 0)
        return;
    m_access.update(QStringLiteral("UPDATE groupmsg SET msgid=?, gid=?, gType=?, time=?, type=?, content=?, ack=?, "
                                   "read=?, subtype=?, isplayed=?, sendstatus=?, decodemsg=? WHERE id=?"),
                    groupRowValues(message) << u64(message.dbId));
}

quint64 GroupDao::isGroupMsgExist(const GroupMsg& message) const
{
    QString sql;
    QVariantList values;
    if (message.qwMsgId != 0 && message.subType == 5) {
        // A voice message's text changes when its file is uploaded; its server id does not.
        sql = QStringLiteral("SELECT id FROM groupmsg WHERE (time=? AND type=? AND msgid=? AND subtype=?) OR id=?");
        values = {u32(message.time()), u32(message.type), u64(message.qwMsgId),
                  QVariant::fromValue<qint64>(static_cast<qint32>(message.subType)), u64(message.dbId)};
    } else if (message.qwMsgId != 0) {
        sql = QStringLiteral("SELECT id FROM groupmsg WHERE (time=? AND type=? AND content=? AND msgid=?) OR id=?");
        values = {u32(message.time()), u32(message.type), message.text, u64(message.qwMsgId), u64(message.dbId)};
    } else {
        sql = QStringLiteral("SELECT id FROM groupmsg WHERE (time=? AND type=? AND content=?) OR id=?");
        values = {u32(message.time()), u32(message.type), message.text, u64(message.dbId)};
    }
    return static_cast<quint64>(m_access.firstInteger(sql, values));
}

quint64 GroupDao::saveGroupMsg(const GroupMsgPtr& message)
{
    if (!message)
        return 0;
    std::lock_guard lock(m_saveLock);
    if (const quint64 stored = isGroupMsgExist(*message); stored != 0) {
        message->dbId = stored;
        updateGroupMsg(*message);
        return stored;
    }
    return addGroupMsg(message);
}

void GroupDao::ackMsg(const GroupMsg& message) const
{
    m_access.update(QStringLiteral("UPDATE groupmsg SET ack=?, read=? WHERE msgid=?"),
                    {flag(true), flag(true), u64(message.qwMsgId)});
}

void GroupDao::setAllMsgRead(const QString& gid) const
{
    m_access.update(QStringLiteral("UPDATE groupmsg SET read=? WHERE gid=? AND read=?"), {flag(true), gid, flag(false)});
}

void GroupDao::setAllMsgAck(const QString& gid) const
{
    m_access.update(QStringLiteral("UPDATE groupmsg SET ack=?, read=? WHERE gid=? AND (ack=? OR read=?)"),
                    {flag(true), flag(true), gid, flag(false), flag(false)});
}

void GroupDao::setAllMsgsAck(const QStringList& gids) const
{
    QElapsedTimer timer;
    timer.start();
    m_access.inDatabase([&](DbConnection& db) {
        msg_table::forEachChunk(msg_table::textValues(gids), 0, [&](const QString& placeholders, const QVariantList& values) {
            if (const platform::Status done = db.executeUpdate(
                    QStringLiteral("UPDATE groupmsg SET ack=1, read=1 WHERE gid in (%1) AND ack=0").arg(placeholders),
                    values);
                !done)
                LOG_ERROR("acknowledging group messages failed: %@", done.error().localizedDescription());
        });
    });
    LOG_INFO("1 %f ", static_cast<double>(timer.nsecsElapsed()) / 1e9);
}

bool GroupDao::delFailedGroupMsg(quint64 rowId) const
{
    return m_access.update(QStringLiteral("DELETE FROM groupmsg WHERE id=? AND sendstatus=?"),
                           {u64(rowId), QVariant::fromValue<qint64>(MsgBase::Failed)});
}

bool GroupDao::deleteOneMsgWithId(quint64 rowId) const
{
    const bool deleted = m_access.update(QStringLiteral("DELETE FROM groupmsg WHERE id=?"), {u64(rowId)});
    if (deleted)
        LOG_INFO("delete groupmsg successed");
    return deleted;
}

bool GroupDao::deleteAllMsgWithGid(const QString& gid) const
{
    const bool deleted = m_access.update(QStringLiteral("DELETE FROM groupmsg WHERE (type BETWEEN ? AND ?) AND gid=?"),
                                         {QVariant::fromValue<qint64>(0), QVariant::fromValue<qint64>(4), gid});
    if (deleted)
        UserTableAccess::postEvent(kConversationDeletedEvent,
                                   QVariantMap{{QStringLiteral("type"), QVariant::fromValue<quint32>(kGroupConversationType)},
                                               {QStringLiteral("ex_id"), gid}});
    return deleted;
}
