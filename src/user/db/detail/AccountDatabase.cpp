#include "user/db/detail/AccountDatabase.h"

#include "user/db/detail/AccountSecretCipher.h"

#include "user/core/UserConfig.h"

#include "foundation/category/FileManagerExt.h"
#include "foundation/category/OtherUnit.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>

namespace user_detail {

namespace {

constexpr std::chrono::seconds kBusyRetry{60};

} // namespace

AccountDatabase::AccountDatabase(QString path, QString templateName, QString versionOpenFailText,
                                 AccountSecretCipher& cipher)
    : m_path(std::move(path)), m_templateName(std::move(templateName)),
      m_versionOpenFailText(std::move(versionOpenFailText)), m_cipher(cipher)
{
}

AccountDatabase::~AccountDatabase() = default;

QString AccountDatabase::templatePath() const
{
    const QFileInfo name(m_templateName);
    return platform::Bundle::mainBundle().pathForResource(name.completeBaseName(), name.suffix());
}

bool AccountDatabase::prepareFile(const QString& copyFailText, const QString& resetFailText)
{
    if (QFileInfo::exists(m_path)) {
        m_iSysDbVer = getDbInfoValue().sValue.toULongLong();
        if (m_iSysDbVer > kLastResetVersion)
            return true;
        if (!overWriteDataBase(m_path)) {
            LOG_ERROR("%@", resetFailText);
            return false;
        }
    } else {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        const QString source = templatePath();
        if (source.isEmpty() || !QFile::copy(source, m_path)) {
            LOG_ERROR(copyFailText, QStringLiteral("template %1 missing or not copied").arg(m_templateName));
            return false;
        }
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    }
    if (!setDbInfoValue(getAppDbVer()))
        return false;
    addSkipBackupAttributeToItemAtURL(m_path);
    return true;
}

std::unique_ptr<DbConnection> AccountDatabase::openDatabase(const QString& openFailText) const
{
    auto db = std::make_unique<DbConnection>(m_path);
    if (!db->open(DbConnection::kOpenReadWrite)) {
        LOG_ERROR("%@", openFailText);
        return nullptr;
    }
    db->setMaxBusyRetryTimeInterval(kBusyRetry);
    return db;
}

QString AccountDatabase::getAppDbVer()
{
    const QString path = platform::Bundle::mainBundle().pathForResource(QStringLiteral("versionDatabase"),
                                                                         QStringLiteral("plist"));
    const auto plist = platform::PropertyList::readFile(path);
    const QVariantList versions = plist ? plist.value().toMap().value(QStringLiteral("versions")).toList() : QVariantList();
    const std::int64_t appVersion = OtherUnit::getLocAppVersionInt();
    std::int32_t largest = 0;
    for (const QVariant& entry : versions) {
        const QVariantMap version = entry.toMap();
        const QVariant databaseVersion = version.value(QStringLiteral("databaseversion"));
        if (version.value(QStringLiteral("versiontitle")).toLongLong() == appVersion)
            return databaseVersion.toString();
        largest = std::max(largest, databaseVersion.toInt());
    }
    return QString::number(largest);
}

DbVersionModel AccountDatabase::getDbInfoValue() const
{
    DbVersionModel model{QStringLiteral("version"), QStringLiteral("0")};
    const auto db = openDatabase(m_versionOpenFailText);
    if (!db)
        return model;
    auto rows = db->executeQuery(QStringLiteral("SELECT * FROM paramdef WHERE name='version'"));
    if (rows && rows.value().next()) {
        model.sName = rows.value().text(QStringLiteral("name"));
        model.sValue = rows.value().text(QStringLiteral("value"));
    }
    return model;
}

bool AccountDatabase::setDbInfoValue(const QString& value) const
{
    const auto db = openDatabase(m_versionOpenFailText);
    if (!db)
        return false;
    const platform::Status done =
        db->executeUpdate(QStringLiteral("REPLACE INTO paramdef(name, value) VALUES('version', ?)"), {value});
    if (!done)
        LOG_ERROR("account store version not written: %@", db->lastErrorMessage());
    return static_cast<bool>(done);
}

bool AccountDatabase::overWriteDataBase(const QString& path) const
{
    const std::pair<QString, QString> files[] = {
        {path, QStringLiteral("移除用户数据库失败:%@")},
        {path + QStringLiteral("-wal"), QStringLiteral("移除用户数据库wal从库失败:%@")},
        {path + QStringLiteral("-shm"), QStringLiteral("移除用户数据库shm从库失败:%@")},
    };
    for (const auto& [file, failText] : files) {
        QFile existing(file);
        if (existing.exists() && !existing.remove()) {
            LOG_ERROR(failText, existing.errorString());
            return false;
        }
    }
    QFile source(templatePath());
    if (!source.copy(path)) {
        LOG_ERROR("用户数据库备份后复制失败:%@", source.errorString());
        return false;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

AccountDatabase::StoredSecrets AccountDatabase::storedSecrets(DbConnection& db, const QString& table, const QString& keyColumn,
                                                              const QVariant& key) const
{
    auto rows = db.executeQuery(QStringLiteral("SELECT ticket, blowfish FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key});
    if (!rows || !rows.value().next())
        return {};
    return {rows.value().text(QStringLiteral("ticket")), rows.value().text(QStringLiteral("blowfish"))};
}

QVariantList AccountDatabase::valuesForColumns(const UserConfig& config, const QStringList& columns, const StoredSecrets& stored) const
{
    QVariantList values;
    values.reserve(columns.size());
    for (const QString& column : columns) {
        if (column == u"uid")
            values.append(QVariant::fromValue<quint64>(config.qwLastUid()));
        else if (column == u"unitid")
            values.append(QVariant::fromValue<quint64>(config.dwLastUnitId()));
        else if (column == u"wemuid")
            values.append(QVariant::fromValue<quint64>(config.qwWemUid()));
        else if (column == u"username")
            values.append(config.strAccount());
        else if (column == u"ticket")
            values.append(m_cipher.sealInPlaceOf(stored.ticket, config.strTicket()));
        else if (column == u"blowfish")
            values.append(m_cipher.sealInPlaceOf(stored.blowfish, config.strBlowFish()));
        else if (column == u"status")
            values.append(static_cast<qint32>(config.enumStatus()));
        else if (column == u"lasttime")
            values.append(QVariant::fromValue<quint64>(static_cast<quint64>(QDateTime::currentSecsSinceEpoch())));
        else if (column == u"autorole")
            values.append(config.bAutoRole());
        else if (column == u"savepassword")
            values.append(config.bSavePassword());
        else if (column == u"autologin")
            values.append(config.bAutoLogin());
        else if (column == u"groupmsg")
            values.append(config.strForGroupSetting());
        else if (column == u"voice")
            values.append(config.strForVoiceSetting());
        else if (column == u"vibra")
            values.append(config.strForVibraSetting());
        else if (column == u"autorotate")
            values.append(config.bAutoRotate());
        else if (column == u"recvpush")
            values.append(config.bRecvPushMsg());
        else if (column == u"sysavatar")
            values.append(QVariant::fromValue<quint32>(config.dwSysAvatar()));
        else
            Q_ASSERT_X(false, "valuesForColumns", "a column of the subclass's own");
    }
    return values;
}

void AccountDatabase::readCommonColumns(const DbResultSet& row, UserConfig& config) const
{
    config.setQwLastUid(static_cast<std::uint64_t>(row.int64(row.columnIndex(QStringLiteral("uid")))));
    config.setDwLastUnitId(static_cast<std::uint32_t>(row.int64(row.columnIndex(QStringLiteral("unitid")))));
    config.setQwWemUid(static_cast<std::uint64_t>(row.int64(row.columnIndex(QStringLiteral("wemuid")))));
    config.setStrAccount(row.text(QStringLiteral("username")));
    config.setStrTicket(m_cipher.open(row.text(QStringLiteral("ticket"))));
    config.setStrBlowFish(m_cipher.open(row.text(QStringLiteral("blowfish"))));
    config.setEnumStatus(static_cast<std::uint64_t>(static_cast<qint32>(row.int64(row.columnIndex(QStringLiteral("status"))))));
    config.setDwLastTime(static_cast<qint32>(row.int64(row.columnIndex(QStringLiteral("lasttime")))));
    auto flag = [&row](const char16_t* column) { return row.int64(row.columnIndex(QString::fromUtf16(column))) != 0; };
    config.setBAutoRole(flag(u"autorole"));
    config.setBSavePassword(flag(u"savepassword"));
    config.setBAutoLogin(flag(u"autologin"));
    config.praseGroupMsgSetting(row.text(QStringLiteral("groupmsg")));
    config.praseVoiceSetting(row.text(QStringLiteral("voice")));
    config.praseVibraSetting(row.text(QStringLiteral("vibra")));
    config.setBAutoRotate(flag(u"autorotate"));
    config.setBRecvPushMsg(flag(u"recvpush"));
    config.setDwSysAvatar(static_cast<std::uint32_t>(row.int64(row.columnIndex(QStringLiteral("sysavatar")))));
}

} // namespace user_detail
