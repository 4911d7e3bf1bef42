#include "message/db/RecentDao.h"

#include "message/db/MsgTable.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"

#include "shell/core/InterfaceFactory.h"

using msg_table::u32;

namespace {

QVariant stick(const RecentInfo& row)
{
    return QVariant::fromValue<qint64>(static_cast<qint32>(row.stickTime));
}

// The column indexes of a result set, looked up once per query rather than once per row.
struct RecentColumns {
    int rid, uid, time, type, detail, appid, appcode, localtime, stick;

    static RecentColumns of(const DbResultSet& rows)
    {
        const auto at = [&](const char* name) { return rows.columnIndex(QString::fromLatin1(name)); };
        return {at("rid"),    at("uid"),     at("time"),      at("type"), at("detail"),
                at("appid"), at("appcode"), at("localtime"), at("stick")};
    }
};

RecentInfoPtr readRecentInfo(const DbResultSet& row, const RecentColumns& c)
{
    const auto number = [&](int column) { return column < 0 ? 0 : row.int64(column); };
    const auto text = [&](int column) { return column < 0 ? QStringLiteral("") : row.text(column); };
    auto info = std::make_shared<RecentInfo>();
    info->nRid = static_cast<qint32>(number(c.rid));
    info->strUid = text(c.uid);
    info->dwTime = static_cast<quint32>(number(c.time));
    info->dwType = static_cast<quint32>(number(c.type));
    info->strDetail = text(c.detail);
    info->dwAppId = static_cast<quint32>(number(c.appid));
    info->sAppCode = text(c.appcode);
    info->dwLocalTime = static_cast<quint32>(number(c.localtime));
    info->stickTime = static_cast<quint32>(number(c.stick));
    return info;
}

QList<RecentInfoPtr> allRows(const UserTableAccess& access, const QString& sql)
{
    QList<RecentInfoPtr> rows;
    access.inDatabase([&](DbConnection& db) {
        auto result = db.executeQuery(sql);
        if (!result)
            return;
        const RecentColumns columns = RecentColumns::of(result.value());
        while (result.value().next())
            rows.append(readRecentInfo(result.value(), columns));
    });
    return rows;
}

} // namespace

RecentDao& RecentDao::instance()
{
    static RecentDao dao(UserTableAccess::currentUserQueue(), []() -> QString {
        const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
        return database ? database->userDatabasePath() : QString();
    });
    return dao;
}

RecentInfoPtr RecentDao::makeRecentInfoFromDB(const DbResultSet& row)
{
    return readRecentInfo(row, RecentColumns::of(row));
}

QList<RecentInfoPtr> RecentDao::getAllRecentInfo() const
{
    return allRows(m_access, QStringLiteral("SELECT * FROM recent ORDER BY time DESC"));
}

QList<RecentInfoPtr> RecentDao::getAllRecentInfoUnsorted() const
{
    return allRows(m_access, QStringLiteral("SELECT * FROM recent"));
}

bool RecentDao::hasRecentInfo(const RecentInfo& row) const
{
    return m_access.firstInteger(QStringLiteral("SELECT count(*) FROM recent WHERE uid=? and type=?"),
                                 {row.strUid, u32(row.dwType)})
           > 0;
}

void RecentDao::addRecentInfo(const RecentInfo& row) const
{
    m_access.update(QStringLiteral("INSERT INTO recent(uid, time, localtime, type, detail, appid, appcode, stick) "
                                   "VALUES(?,?,?,?,?,?,?,?)"),
                    {row.strUid, u32(row.dwTime), u32(row.dwLocalTime), u32(row.dwType), row.strDetail, u32(row.dwAppId),
                     row.sAppCode, stick(row)});
}

void RecentDao::updateRecentInfo(const RecentInfo& row) const
{
    m_access.update(QStringLiteral("UPDATE recent SET time=?, localtime=?, detail=?, stick=? WHERE uid=? and type=?"),
                    {u32(row.dwTime), u32(row.dwLocalTime), row.strDetail, stick(row), row.strUid, u32(row.dwType)});
}

void RecentDao::saveRecentInfo(const RecentInfo& row) const
{
    if (hasRecentInfo(row))
        updateRecentInfo(row);
    else
        addRecentInfo(row);
}

void RecentDao::removeRecentInfo(const RecentInfo& row) const
{
    m_access.update(QStringLiteral("DELETE FROM recent WHERE uid=? AND type=?"), {row.strUid, u32(row.dwType)});
}
