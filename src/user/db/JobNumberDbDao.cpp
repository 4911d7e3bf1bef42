#include "user/db/JobNumberDbDao.h"

#include "user/db/detail/AccountSecretCipher.h"

#include "user/core/JobNumberConfig.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/Log.h"

namespace {

const QString kJobNumberVersionOpenFail = QStringLiteral("SysDbDao open fail");

const QStringList kJobNumberInsertColumns = {
    QStringLiteral("uid"),       QStringLiteral("unitid"),     QStringLiteral("wemuid"),     QStringLiteral("username"),
    QStringLiteral("unitcode"),  QStringLiteral("jobnumber"),  QStringLiteral("ticket"),     QStringLiteral("blowfish"),
    QStringLiteral("status"),    QStringLiteral("lasttime"),   QStringLiteral("autorole"),   QStringLiteral("savepassword"),
    QStringLiteral("autologin"), QStringLiteral("groupmsg"),   QStringLiteral("voice"),      QStringLiteral("vibra"),
    QStringLiteral("autorotate"), QStringLiteral("recvpush"),  QStringLiteral("sysavatar"),
};

const QStringList kJobNumberUpdateColumns = {
    QStringLiteral("uid"),       QStringLiteral("unitid"),     QStringLiteral("wemuid"),     QStringLiteral("username"),
    QStringLiteral("unitcode"),  QStringLiteral("ticket"),     QStringLiteral("blowfish"),   QStringLiteral("status"),
    QStringLiteral("lasttime"),  QStringLiteral("autorole"),   QStringLiteral("savepassword"), QStringLiteral("autologin"),
    QStringLiteral("groupmsg"),  QStringLiteral("voice"),      QStringLiteral("vibra"),      QStringLiteral("autorotate"),
    QStringLiteral("recvpush"),  QStringLiteral("sysavatar"),  QStringLiteral("jobnumber"),
};

} // namespace

JobNumberDbDao::JobNumberDbDao(const QString& path)
    : AccountDatabase(path, QStringLiteral("jobNumberLogin.db"), kJobNumberVersionOpenFail,
                      AccountSecretCipher::shared())
{
}

std::shared_ptr<JobNumberDbDao> JobNumberDbDao::instance()
{
    static const std::shared_ptr<JobNumberDbDao> store =
        storeWithPath(ZqBaseFileConfigManager::shareManager().jobNumberLoginDatabasePath());
    return store;
}

std::shared_ptr<JobNumberDbDao> JobNumberDbDao::storeWithPath(const QString& path)
{
    std::shared_ptr<JobNumberDbDao> store(new JobNumberDbDao(path));
    if (!store->prepareFile(QStringLiteral("系统配置数据库复制失败:%@"), QStringLiteral("系统配置数据库删除失败")))
        return nullptr;
    return store;
}

QVariantList JobNumberDbDao::rowValues(const JobNumberConfig& config, const QStringList& columns, const StoredSecrets& stored) const
{
    // The job number and unit code are this table's own; the rest are shared.
    QStringList shared = columns;
    shared.removeAll(QStringLiteral("unitcode"));
    shared.removeAll(QStringLiteral("jobnumber"));
    const QVariantList sharedValues = valuesForColumns(config, shared, stored);
    QVariantList values;
    qsizetype next = 0;
    for (const QString& column : columns) {
        if (column == u"unitcode")
            values.append(config.strUnitCode());
        else if (column == u"jobnumber")
            values.append(storedFormOfJobNumber(config.strJobNumber()));
        else
            values.append(sharedValues.at(next++));
    }
    return values;
}

bool JobNumberDbDao::saveUserConfig(const JobNumberConfig& config) const
{
    return isUserConfigExist(config) ? updateUserConfig(config) : addUserConfig(config);
}

bool JobNumberDbDao::addUserConfig(const JobNumberConfig& config) const
{
    const auto db = openDatabase(QStringLiteral("JobNumberDbDao addUserConfig open db fail"));
    return db
        && db->executeUpdate(QStringLiteral("INSERT INTO account (uid, unitid, wemuid, username, unitcode, jobnumber, "
                                            "ticket, blowfish, status, lasttime, autorole, savepassword, autologin, "
                                            "groupmsg, voice, vibra, autorotate, recvpush, sysavatar) values "
                                            "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                             rowValues(config, kJobNumberInsertColumns));
}

bool JobNumberDbDao::updateUserConfig(const JobNumberConfig& config) const
{
    const auto db = openDatabase(QStringLiteral("JobNumberDbDao updateUserConfig open db fail"));
    if (!db)
        return false;
    const StoredSecrets stored =
        storedSecrets(*db, QStringLiteral("account"), QStringLiteral("jobnumber"), storedFormOfJobNumber(config.strJobNumber()));
    return db->executeUpdate(QStringLiteral("UPDATE account set uid = ?, unitid = ?, wemuid = ?, username = ?, "
                                            "unitcode = ?, ticket = ?, blowfish = ?, status = ?, lasttime = ?, "
                                            "autorole = ?, savepassword = ?, autologin = ?, groupmsg = ?, voice = ?, "
                                            "vibra = ?, autorotate = ?, recvpush = ?, sysavatar = ? WHERE jobnumber = ?"),
                             rowValues(config, kJobNumberUpdateColumns, stored))
        .ok();
}

bool JobNumberDbDao::isUserConfigExist(const JobNumberConfig& config) const
{
    return isExistForJobNumber(config.strJobNumber());
}

bool JobNumberDbDao::isExistForJobNumber(const QString& jobNumber) const
{
    const auto db = openDatabase(QStringLiteral("jn isExistForJobNumber open db fail"));
    if (!db)
        return false;
    auto rows = db->executeQuery(QStringLiteral("select * from account where jobnumber = ?"),
                                 {storedFormOfJobNumber(jobNumber)});
    return rows && rows.value().next();
}

bool JobNumberDbDao::removeUserConfig(const JobNumberConfig& config) const
{
    return removeUserConfigByJobNumber(config.strJobNumber());
}

bool JobNumberDbDao::removeUserConfigByJobNumber(const QString& jobNumber) const
{
    const auto db = openDatabase(QStringLiteral("JobNumberDbDao removeUserConfigByJobNumber open db fail"));
    return db
        && db->executeUpdate(QStringLiteral("delete from account where jobnumber =?"), {storedFormOfJobNumber(jobNumber)});
}

QList<std::shared_ptr<JobNumberConfig>> JobNumberDbDao::getUserConfigWithCount(int count) const
{
    QList<std::shared_ptr<JobNumberConfig>> configs;
    const auto db = openDatabase(QStringLiteral("JobNumberDbDao open fail"));
    if (!db) {
        LOG_ERROR("jn getUserConfigWithCount open db fail");
        return configs;
    }
    auto rows = db->executeQuery(QStringLiteral("select * from account order by lasttime desc"));
    if (!rows)
        return configs;
    while ((count <= 0 || configs.size() < count) && rows.value().next())
        configs.append(UserConfigFromResultSet(rows.value()));
    return configs;
}

std::shared_ptr<JobNumberConfig> JobNumberDbDao::getLatestUserConfig() const
{
    const auto configs = getUserConfigWithCount(1);
    return configs.isEmpty() ? nullptr : configs.first();
}

std::shared_ptr<JobNumberConfig> JobNumberDbDao::getUserConfigWithJobNumber(const QString& jobNumber) const
{
    const auto db = openDatabase(QStringLiteral("jn getUserConfigWithJobNumber open db fail"));
    if (!db)
        return nullptr;
    auto rows = db->executeQuery(QStringLiteral("select * from account where jobnumber = ?"),
                                 {storedFormOfJobNumber(jobNumber)});
    return rows && rows.value().next() ? UserConfigFromResultSet(rows.value()) : nullptr;
}

std::shared_ptr<JobNumberConfig> JobNumberDbDao::UserConfigFromResultSet(const DbResultSet& row) const
{
    auto config = std::make_shared<JobNumberConfig>();
    readCommonColumns(row, *config);
    config->setStrUnitCode(row.text(QStringLiteral("unitcode")));
    config->setStrJobNumber(displayFormatOfDBJobNumber(row.text(QStringLiteral("jobnumber"))));
    return config;
}

QString JobNumberDbDao::unitCode()
{
    return zq_fileConfigUnitCode(ZqBaseFileConfigManager::shareManager().organizationConfigAttributes()).toString();
}

bool JobNumberDbDao::jobNumberContainsUnitCode(const QString& jobNumber)
{
    return jobNumber.contains(QLatin1Char('@'));
}

QString JobNumberDbDao::dbSaveFormatOfJobNumber(const QString& jobNumber)
{
    return jobNumber + QLatin1Char('@') + unitCode();
}

QString JobNumberDbDao::unitCodeOfJobNumber(const QString& jobNumber)
{
    const qsizetype at = jobNumber.indexOf(QLatin1Char('@'));
    return at < 0 ? QString() : jobNumber.mid(at + 1);
}

QString JobNumberDbDao::simpleFormatOfJobNumber(const QString& jobNumber)
{
    const qsizetype at = jobNumber.indexOf(QLatin1Char('@'));
    return at < 0 ? jobNumber : jobNumber.left(at);
}

QString JobNumberDbDao::displayFormatOfDBJobNumber(const QString& jobNumber)
{
    if (jobNumberContainsUnitCode(jobNumber) && unitCodeOfJobNumber(jobNumber) == unitCode())
        return simpleFormatOfJobNumber(jobNumber);
    return jobNumber;
}

QString JobNumberDbDao::storedFormOfJobNumber(const QString& jobNumber)
{
    return jobNumberContainsUnitCode(jobNumber) ? jobNumber : dbSaveFormatOfJobNumber(jobNumber);
}
