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
    const auto number = [&](const char* column) {
        const int at = row.columnIndex(QString::fromLatin1(column));
        return at < 0 ? 0 : row.int64(at);
    };
    const auto text = [&](const char* column) {
        const int at = row.columnIndex(QString::fromLatin1(column));
        return at < 0 ? QStringLiteral("") : row.text(at);
    };
    auto info = std::make_shared<RecentInfo>();
    info->nRid = static_cast<qint32>(number("rid"));
    info->strUid = text("uid");
    info->dwTime = static_cast<quint32>(number("time"));
    info->dwType = static_cast<quint32>(number("type"));
    info->strDetail = text("detail");
    info->dwAppId = static_cast<quint32>(number("appid"));
    info->sAppCode = text("appcode");
    info->dwLocalTime = static_cast<quint32>(number("localtime"));
    info->stickTime = static_cast<quint32>(number("stick"));
    return info;
}

QList<RecentInfoPtr> RecentDao::getAllRecentInfo() const
{
    QList<RecentInfoPtr> rows;
    m_access.inDatabase([&](DbConnection& db) {
        auto result = db.executeQuery(QStringLiteral("SELECT * FROM recent ORDER BY time DESC"));
        while (result && result.value().next())
            rows.append(makeRecentInfoFromDB(result.value()));
    });
    return rows;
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
