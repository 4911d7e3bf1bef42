#include "message/db/SysMsgDao.h"

#include "message/ChatMsgProcess.h"
#include "message/db/MsgTable.h"

#include "foundation/db/DbConnection.h"

using msg_table::flag;
using msg_table::u32;
using msg_table::u64;

namespace {

const QString kCreateMissingSysTable = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS sysmsg ([id] INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT DEFAULT 0,[time] "
    "INTEGER,[type] INTEGER,[msgid] INTEGER,[uidfrom] INTEGER,[uidto] INTEGER,[multiid] INTEGER,[multidesc] "
    "VARCHAR,[ackid] INTEGER,[omsid] INTEGER,[msg] VARCHAR,[gid] VARCHAR,[gType] INTEGER,[gapprvtype] "
    "INTEGER,[gapprvstr] VARCHAR,[gapprvresult] INTEGER,[isread] BOOLEAN DEFAULT false,[isack] BOOLEAN DEFAULT "
    "false,isaction integer default 0,decodemsg TEXT)");

// Writes a row with its id.
const QString kSysReplace = QStringLiteral(
    "REPLACE INTO sysmsg (id, time, type, msgid, uidfrom, uidto, multiid, multidesc, ackid, omsid, msg, gid, gType, "
    "gapprvtype, gapprvstr, gapprvresult, isread, isack, isaction,decodemsg) VALUES "
    "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");

// The nineteen values every write stores, in the statements' column order after `id`.
QVariantList sysRowValues(const SysMsg& m)
{
    return {u32(m.time()),      u32(m.type),          u64(m.msgId),        u64(m.fromUid),     u64(m.toUid),
            u64(m.multiId),   m.multiDesc,          u64(m.ackId),        u64(m.omsId),       m.msg,
            m.gid,            u32(m.gType),         u32(m.approveType),  m.approveContent,   u32(m.iGApprvResult),
            flag(m.isRead),   flag(m.isAck),        flag(m.isAction),    m.decodeText};
}

struct SysColumns {
    int id, time, type, msgid, uidfrom, uidto, multiid, multidesc, ackid, omsid, msg, gid, gType, gapprvtype, gapprvstr,
        gapprvresult, isread, isack, isaction, decodemsg;

    static SysColumns of(const DbResultSet& rows)
    {
        const auto at = [&](const char* name) { return rows.columnIndex(QString::fromLatin1(name)); };
        return {at("id"),        at("time"),       at("type"),         at("msgid"),  at("uidfrom"),
                at("uidto"),     at("multiid"),    at("multidesc"),    at("ackid"),  at("omsid"),
                at("msg"),       at("gid"),        at("gType"),        at("gapprvtype"), at("gapprvstr"),
                at("gapprvresult"), at("isread"),  at("isack"),        at("isaction"), at("decodemsg")};
    }
};

SysMsgPtr readSysRow(const DbResultSet& row, const SysColumns& c)
{
    const auto number = [&](int column) { return column < 0 ? 0 : row.int64(column); };
    const auto text = [&](int column) { return column < 0 ? QString() : row.text(column); };
    auto m = std::make_shared<SysMsg>();
    m->dbId = static_cast<quint64>(number(c.id));
    m->setTime(static_cast<quint32>(number(c.time)));
    m->type = static_cast<quint32>(number(c.type));
    m->msgId = static_cast<quint64>(number(c.msgid));
    m->fromUid = static_cast<quint64>(number(c.uidfrom));
    m->toUid = static_cast<quint64>(number(c.uidto));
    m->multiId = static_cast<quint64>(number(c.multiid));
    m->multiDesc = text(c.multidesc);
    m->ackId = static_cast<quint64>(number(c.ackid));
    m->omsId = static_cast<quint64>(number(c.omsid));
    m->msg = text(c.msg);
    m->gid = text(c.gid);
    m->gType = static_cast<quint32>(number(c.gType));
    m->approveType = static_cast<quint32>(number(c.gapprvtype));
    m->approveContent = text(c.gapprvstr);
    m->iGApprvResult = static_cast<quint32>(number(c.gapprvresult));
    m->isRead = number(c.isread) != 0;
    m->isAck = number(c.isack) != 0;
    m->isAction = number(c.isaction) != 0;
    m->decodeText = text(c.decodemsg);
    return m;
}

} // namespace

SysMsgDao& SysMsgDao::instance()
{
    static SysMsgDao dao(UserTableAccess::currentUserQueue());
    return dao;
}

QStringList SysMsgDao::dbUpdate(std::int64_t oldVersion)
{
    QStringList statements{kCreateMissingSysTable};
    if (oldVersion <= 14)
        statements << QStringLiteral("DROP TABLE sysmsg") << kCreateMissingSysTable;
    return statements
           + QStringList{QStringLiteral("CREATE INDEX IF NOT EXISTS [idx_sysmsg_time] ON [sysmsg] ([time]);"),
                         // The duplicate check of every received notice looks its ids up in both columns.
                         QStringLiteral("CREATE INDEX IF NOT EXISTS [idx_sysmsg_ackid] ON [sysmsg] ([ackid]);"),
                         QStringLiteral("CREATE INDEX IF NOT EXISTS [idx_sysmsg_omsid] ON [sysmsg] ([omsid]);")};
}

void SysMsgDao::notifyToUI(const SysMsgPtr& message)
{
    if (ChatMsgProcess::isSysMsg(message->type))
        UserTableAccess::postEvent(kSysMsgSavedEvent, QVariant::fromValue(message));
    else if (ChatMsgProcess::isGroupSysMsg(message->type))
        UserTableAccess::postEvent(kGroupSysMsgSavedEvent, QVariant::fromValue(message));
}

bool SysMsgDao::saveSysMsg(const SysMsgPtr& message) const
{
    if (!message)
        return false;
    const quint64 stored = hasExistSysMsg(*message);
    if (stored == 0)
        return insertNewSysMsg(message);
    bool saved = false;
    m_access.inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("SELECT isread, isack, isaction, gapprvresult FROM sysmsg WHERE id=?"),
                                    {u64(stored)});
        if (rows && rows.value().next()) {
            const DbResultSet& row = rows.value();
            message->isRead = message->isRead || row.int64(0) != 0;
            message->isAck = message->isAck || row.int64(1) != 0;
            if (row.int64(2) != 0) {
                // The user already answered: the answer stands.
                message->isAction = true;
                message->iGApprvResult = static_cast<quint32>(row.int64(3));
            }
        }
        saved = static_cast<bool>(db.executeUpdate(
            kSysReplace,
            QVariantList{u64(stored)} + sysRowValues(*message)));
    });
    if (!saved)
        return false;
    message->dbId = stored;
    notifyToUI(message);
    return true;
}

bool SysMsgDao::insertNewSysMsg(const SysMsgPtr& message) const
{
    bool inserted = false;
    m_access.inDatabase([&](DbConnection& db) {
        inserted = static_cast<bool>(db.executeUpdate(
            QStringLiteral("INSERT INTO sysmsg (time, type, msgid, uidfrom, uidto, multiid, multidesc, ackid, omsid, "
                           "msg,gid, gType, gapprvtype, gapprvstr, gapprvresult, isread, isack, isaction,decodemsg) "
                           "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            sysRowValues(*message)));
        if (inserted)
            message->dbId = static_cast<quint64>(db.lastInsertRowId());
    });
    if (inserted)
        notifyToUI(message);
    return inserted;
}

bool SysMsgDao::updateSysMsg(quint64 rowId, const SysMsgPtr& message) const
{
    const bool updated = m_access.update(
        kSysReplace,
        QVariantList{u64(rowId)} + sysRowValues(*message));
    if (updated) {
        message->dbId = rowId;
        notifyToUI(message);
    }
    return updated;
}

quint64 SysMsgDao::hasExistSysMsg(const SysMsg& m) const
{
    const quint64 key = m.ackId != 0 ? m.ackId : m.omsId;
    return static_cast<quint64>(m_access.firstInteger(
        QStringLiteral("SELECT id FROM sysmsg WHERE (ackid=? or omsid=?) and time=? and type=? and msgid=? and "
                       "uidfrom=? and uidto=? and multiid=? and multidesc=? and msg=? and gid=? and gType=? and "
                       "gapprvtype=? and gapprvstr=?"),
        {u64(key), u64(key), u32(m.time()), u32(m.type), u64(m.msgId), u64(m.fromUid), u64(m.toUid), u64(m.multiId),
         m.multiDesc, m.msg, m.gid, u32(m.gType), u32(m.approveType), m.approveContent}));
}

bool SysMsgDao::setSysMsgAcked(quint64 rowId) const
{
    return m_access.update(QStringLiteral("UPDATE sysmsg SET isack=? WHERE id=?"), {flag(true), u64(rowId)});
}

bool SysMsgDao::setSysMsgRead(quint64 rowId, bool read) const
{
    return m_access.update(QStringLiteral("UPDATE sysmsg SET isread=? WHERE id=?"), {flag(read), u64(rowId)});
}

bool SysMsgDao::setAllSysMsgAckRead() const
{
    return m_access.update(QStringLiteral("UPDATE sysmsg SET isack=?, isread=? WHERE isack=? OR isread=? "),
                           {flag(true), flag(true), flag(false), flag(false)});
}

bool SysMsgDao::setSysMsgActioned(quint64 rowId) const
{
    return m_access.update(QStringLiteral("UPDATE sysmsg SET isaction=? WHERE id=?"), {flag(true), u64(rowId)});
}

bool SysMsgDao::clearSysMsg(const std::function<void(bool)>& completion) const
{
    const bool cleared = m_access.update(QStringLiteral("DELETE FROM sysmsg"), {});
    if (cleared)
        UserTableAccess::postEvent(kSysMsgClearedEvent, QVariant::fromValue(nullptr));
    if (completion)
        completion(cleared);
    return cleared;
}

int SysMsgDao::getAllUnreadSysMsgCount() const
{
    return static_cast<int>(m_access.firstInteger(QStringLiteral("SELECT count(*) FROM sysmsg WHERE isread=0"), {}));
}

QList<SysMsgPtr> SysMsgDao::readAll(const QString& sql, const QVariantList& values) const
{
    QList<SysMsgPtr> messages;
    m_access.inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(sql, values);
        if (!rows)
            return;
        const SysColumns columns = SysColumns::of(rows.value());
        while (rows.value().next())
            messages.append(readSysRow(rows.value(), columns));
    });
    // One look-up per group and page: a notice's sentence may ask the server for its group.
    ChatMsgProcess::NoticeGroupCache groups;
    for (const SysMsgPtr& message : messages)
        ChatMsgProcess::decodeMessageContent(message, &groups);
    return messages;
}

QList<SysMsgPtr> SysMsgDao::getAllUnackSysMsg() const
{
    return readAll(QStringLiteral("SELECT * FROM sysmsg WHERE isack=? ORDER BY id"), {flag(false)});
}

SysMsgPtr SysMsgDao::getLastSysMsg() const
{
    const QList<SysMsgPtr> last = readAll(QStringLiteral("SELECT * FROM sysmsg WHERE id=(SELECT MAX(id) FROM sysmsg)"), {});
    return last.isEmpty() ? nullptr : last.first();
}

QList<SysMsgPtr> SysMsgDao::getLastSysMsgsCount(int count) const
{
    return readAll(QStringLiteral("SELECT * FROM sysmsg ORDER BY time DESC, id DESC LIMIT ?"), {count});
}

QList<SysMsgPtr> SysMsgDao::getSysMsgEarlierThan(quint32 time, quint64 rowId, int count) const
{
    return readAll(QStringLiteral("SELECT * FROM sysmsg WHERE time<? OR (time=? AND id<?) ORDER BY time DESC, id DESC "
                                  "LIMIT ?"),
                   {u32(time), u32(time), u64(rowId), count});
}
