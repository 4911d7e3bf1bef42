#include "user/db/SysDbDao.h"

#include "user/db/detail/AccountSecretCipher.h"

#include "user/core/UserConfig.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/Log.h"

namespace {

const QString kSysOpenFail = QStringLiteral("SysDbDao open fail");

const QStringList kSysInsertColumns = {
    QStringLiteral("uid"),        QStringLiteral("unitid"),       QStringLiteral("wemuid"),
    QStringLiteral("username"),   QStringLiteral("ticket"),       QStringLiteral("blowfish"),
    QStringLiteral("status"),     QStringLiteral("lasttime"),     QStringLiteral("autorole"),
    QStringLiteral("savepassword"), QStringLiteral("autologin"),  QStringLiteral("groupmsg"),
    QStringLiteral("voice"),      QStringLiteral("vibra"),        QStringLiteral("autorotate"),
    QStringLiteral("recvpush"),   QStringLiteral("sysavatar"),
};

// The update keeps `username`, its key, which comes last as the WHERE value.
const QStringList kSysUpdateColumns = {
    QStringLiteral("uid"),        QStringLiteral("unitid"),       QStringLiteral("wemuid"),
    QStringLiteral("ticket"),     QStringLiteral("blowfish"),     QStringLiteral("status"),
    QStringLiteral("lasttime"),   QStringLiteral("autorole"),     QStringLiteral("savepassword"),
    QStringLiteral("autologin"),  QStringLiteral("groupmsg"),     QStringLiteral("voice"),
    QStringLiteral("vibra"),      QStringLiteral("autorotate"),   QStringLiteral("recvpush"),
    QStringLiteral("sysavatar"),  QStringLiteral("username"),
};

} // namespace

SysDbDao::SysDbDao(const QString& path)
    : AccountDatabase(path, QStringLiteral("sys.db"), kSysOpenFail, AccountSecretCipher::shared())
{
}

std::shared_ptr<SysDbDao> SysDbDao::instance()
{
    static const std::shared_ptr<SysDbDao> store =
        storeWithPath(ZqBaseFileConfigManager::shareManager().sysDatabasePath());
    return store;
}

std::shared_ptr<SysDbDao> SysDbDao::storeWithPath(const QString& path)
{
    std::shared_ptr<SysDbDao> store(new SysDbDao(path));
    LOG_INFO("%@\n%@\n", path, QStringLiteral("sys.db"));
    if (!store->prepareFile(QStringLiteral("系统配置数据库复制失败:%@"), QStringLiteral("系统配置数据库删除失败")))
        return nullptr;
    return store;
}

bool SysDbDao::saveUserConfig(const UserConfig& config) const
{
    return isUserConfigExist(config) ? updateUserConfig(config) : addUserConfig(config);
}

bool SysDbDao::addUserConfig(const UserConfig& config) const
{
    const auto db = openDatabase(kSysOpenFail);
    return db
        && db->executeUpdate(QStringLiteral("INSERT INTO config (uid, unitid, wemuid, username, ticket, blowfish, status, "
                                            "lasttime, autorole, savepassword, autologin, groupmsg, voice, vibra, "
                                            "autorotate, recvpush, sysavatar) values "
                                            "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                             valuesForColumns(config, kSysInsertColumns));
}

bool SysDbDao::updateUserConfig(const UserConfig& config) const
{
    const auto db = openDatabase(kSysOpenFail);
    if (!db)
        return false;
    const StoredSecrets stored = storedSecrets(*db, QStringLiteral("config"), QStringLiteral("username"), config.strAccount());
    return db->executeUpdate(QStringLiteral("UPDATE config set uid = ?, unitid = ?, wemuid = ?, ticket = ?, "
                                            "blowfish = ?, status = ?, lasttime = ?, autorole = ?, savepassword = ?, "
                                            "autologin = ?, groupmsg = ?, voice = ?, vibra = ?, autorotate = ?, "
                                            "recvpush = ?, sysavatar = ? WHERE username = ?"),
                             valuesForColumns(config, kSysUpdateColumns, stored))
        .ok();
}

bool SysDbDao::isUserConfigExist(const UserConfig& config) const
{
    return isExistForUserName(config.strAccount());
}

bool SysDbDao::isExistForUserName(const QString& userName) const
{
    return getUserConfigWithUsername(userName) != nullptr;
}

bool SysDbDao::removeUserConfig(const UserConfig& config) const
{
    return removeUserConfigByName(config.strAccount());
}

bool SysDbDao::removeUserConfigByName(const QString& userName) const
{
    const auto db = openDatabase(kSysOpenFail);
    return db && db->executeUpdate(QStringLiteral("delete from config where username =?"), {userName});
}

QList<std::shared_ptr<UserConfig>> SysDbDao::getAllUserConfig() const
{
    return query(QStringLiteral("select * from config order by lasttime desc"), {});
}

std::shared_ptr<UserConfig> SysDbDao::getLastUserConfig() const
{
    const auto rows = query(QStringLiteral("select * from config order by lasttime desc limit 1 "), {});
    return rows.isEmpty() ? nullptr : rows.first();
}

std::shared_ptr<UserConfig> SysDbDao::getUserConfigWithUsername(const QString& userName) const
{
    const auto rows = query(QStringLiteral("select * from config where username = ?"), {userName});
    return rows.isEmpty() ? nullptr : rows.first();
}

std::shared_ptr<UserConfig> SysDbDao::UserConfigFromResultSet(const DbResultSet& row) const
{
    auto config = std::make_shared<UserConfig>();
    readCommonColumns(row, *config);
    return config;
}

QList<std::shared_ptr<UserConfig>> SysDbDao::query(const QString& sql, const QVariantList& values) const
{
    QList<std::shared_ptr<UserConfig>> configs;
    const auto db = openDatabase(kSysOpenFail);
    if (!db)
        return configs;
    auto rows = db->executeQuery(sql, values);
    if (!rows)
        return configs;
    while (rows.value().next())
        configs.append(UserConfigFromResultSet(rows.value()));
    return configs;
}
