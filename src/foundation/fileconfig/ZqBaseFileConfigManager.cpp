#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "foundation/category/BundleExt.h"
#include "foundation/category/SafeDictionary.h"
#include "foundation/common_framework/security/YbSecurityCenterSettings.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/network/TrustedCertificates.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace {

// The section keys, in the order of the manager's fields.
const std::array<QString, 19>& sectionKeys()
{
    static const std::array<QString, 19> keys = {
        QStringLiteral("ACCOUNT_API_URL"),     QStringLiteral("ALBUM_API_URL"),
        QStringLiteral("IMS_API_URL"),         QStringLiteral("ITEMS_API_URL"),
        QStringLiteral("LBS_API_URL"),         QStringLiteral("MIDDLE_WARE_API_URL"),
        QStringLiteral("ZQPAY_API_URL"),       QStringLiteral("NETWORKING_CONFIG"),
        QStringLiteral("KIV_API_URL"),         QStringLiteral("ORGANIZATION_CONFIG"),
        QStringLiteral("PHOTOKNOWN_API_URL"),  QStringLiteral("PRODUCT_CONFIG"),
        QStringLiteral("PUBLIC_PLATFORM_API_URL"), QStringLiteral("SECONDARY_API_URL"),
        QStringLiteral("WEM_API_URL"),         QStringLiteral("WEIBO_API_URL"),
        QStringLiteral("FORUM_SDK_CONFIG"),    QStringLiteral("WELCOME_NEW_API_URL"),
        QStringLiteral("CURRICULUM_API_URL"),
    };
    return keys;
}

struct ConfigurationChoice {
    std::mutex mutex;
    QString file;  // guarded by mutex
    bool used = false; // guarded by mutex
};

ConfigurationChoice& choice()
{
    static ConfigurationChoice c;
    return c;
}

} // namespace

ZqBaseFileConfigManager& ZqBaseFileConfigManager::shareManager()
{
    static ZqBaseFileConfigManager* manager = [] {
        QString file;
        {
            std::lock_guard lock(choice().mutex);
            choice().used = true;
            file = choice().file;
        }
        if (file.isEmpty())
            file = platform::Bundle::mainBundle().pathForResource(kFileName);
        return new ZqBaseFileConfigManager(file);
    }();
    return *manager;
}

void ZqBaseFileConfigManager::useConfigurationFile(const QString& path)
{
    std::lock_guard lock(choice().mutex);
    if (choice().used) {
        LOG_ERROR(u"The configuration was read already; %@ is not used", path);
        return;
    }
    choice().file = path;
}

ZqBaseFileConfigManager::ZqBaseFileConfigManager(const QString& configurationFile)
    : m_configurationFile(configurationFile)
{
    const QVariantMap root = loadFromfile(configurationFile).value_or(QVariantMap());
    setStrCurrentSelectNode(safeObjectForKey(root, QStringLiteral("selectNode")).toString());
    m_serverNode = safeObjectForKey(root, m_strCurrentSelectNode).toMap();
    for (size_t i = 0; i < sectionKeys().size(); ++i)
        m_sections[i] = m_serverNode.value(sectionKeys()[i]).toMap();

    const QString compatible = zq_fileConfigKivCompatibleVersionApiURL(kivApiAttributes()).toMap().value(QStringLiteral("sfs")).toString();
    m_shareFileServerURL = !compatible.isEmpty()
        ? compatible
        : zq_fileConfigKivCurrentVersionApiURL(kivApiAttributes()).toMap().value(QStringLiteral("sfs")).toString();

    const QDir documents(documentsDirectory());
    m_cachePath = documents.filePath(QStringLiteral("cache"));
    m_sysDatabasePath = documents.filePath(QStringLiteral("sys103.db"));
    m_jobNumberLoginDatabasePath = documents.filePath(QStringLiteral("jobNumberLogin.db"));
    m_snsDatabasePath = documents.filePath(QStringLiteral("sns.db"));

    loadLocalSettings();
}

std::optional<QVariantMap> ZqBaseFileConfigManager::loadFromfile(const QString& path)
{
    if (path.isEmpty()) {
        LOG_ERROR(u"No configuration file %@ among the resources", kFileName);
        return std::nullopt;
    }
    const auto read = platform::PropertyList::readFile(path);
    if (!read) {
        LOG_ERROR(u"The configuration %@ cannot be read: %@", path, read.error().localizedDescription());
        return std::nullopt;
    }
    if (read.value().typeId() != QMetaType::QVariantMap) {
        LOG_ERROR(u"The configuration %@ is not a dictionary", path);
        return std::nullopt;
    }
    return read.value().toMap();
}

void ZqBaseFileConfigManager::loadLocalSettings()
{
    if (m_configurationFile.isEmpty())
        return;
    const QDir folder = QFileInfo(m_configurationFile).absoluteDir();
    const QString settingsFile = folder.filePath(kSettingsFileName);
    if (!QFileInfo::exists(settingsFile))
        return;
    m_localSettings = loadFromfile(settingsFile).value_or(QVariantMap());

    const QString caFile = m_localSettings.value(kExtraCAFileKey).toString();
    if (!caFile.isEmpty()) {
        const auto added = TrustedCertificates::addCACertificatesFromFile(folder.filePath(caFile));
        if (!added)
            LOG_ERROR(u"The extra certificate authorities are not trusted: %@", added.error().localizedDescription());
    }

    // The security centre's digest pair must be the one the deployment's centre uses.
    const QVariantMap securityCenter = m_localSettings.value(kSecurityCenterKey).toMap();
    if (securityCenter.contains(QStringLiteral("PasswordDigestValue")) || securityCenter.contains(QStringLiteral("PasswordDigestSalt"))) {
        YbSecurityCenterDigestConstants constants = YbSecurityCenterSettings::digestConstants();
        if (const QVariant value = securityCenter.value(QStringLiteral("PasswordDigestValue")); value.isValid())
            constants.value = std::uint32_t(value.toULongLong());
        if (const QVariant salt = securityCenter.value(QStringLiteral("PasswordDigestSalt")); salt.isValid())
            constants.text = salt.toString().toLatin1();
        if (!YbSecurityCenterSettings::setDigestConstants(constants))
            LOG_ERROR(u"The security centre's digest text of %@ is not 11 ASCII characters; the default stays", settingsFile);
    }
}

QString ZqBaseFileConfigManager::selectServerNodeWithDictionary(const QVariantMap& root)
{
    setStrCurrentSelectNode(safeObjectForKey(root, QStringLiteral("selectNode")).toString());
    return m_strCurrentSelectNode;
}

void ZqBaseFileConfigManager::setStrCurrentSelectNode(const QString& name)
{
    if (name == m_strCurrentSelectNode && name.isNull() == m_strCurrentSelectNode.isNull())
        return;
    m_strCurrentSelectNode = name;
    if (name == QLatin1String("OUTER_SERVER"))
        m_serverType = kOuterServer;
    else if (name == QLatin1String("OUTER_SERVER_SIMULATOR"))
        m_serverType = kOuterServerSimulator;
    else if (name == QLatin1String("INNER_SERVER"))
        m_serverType = kInnerServer;
    else
        m_serverType = kOtherServer;
}

QString ZqBaseFileConfigManager::deviceTokenString() const
{
    std::lock_guard lock(m_mutex);
    return m_deviceTokenString;
}

void ZqBaseFileConfigManager::setDeviceTokenString(const QString& token)
{
    std::lock_guard lock(m_mutex);
    m_deviceTokenString = token;
}

QString ZqBaseFileConfigManager::shareFileServerURL() const
{
    std::lock_guard lock(m_mutex);
    return m_shareFileServerURL;
}

void ZqBaseFileConfigManager::setShareFileServerURL(const QString& url)
{
    std::lock_guard lock(m_mutex);
    m_shareFileServerURL = url;
}

QString ZqBaseFileConfigManager::statusDesc(std::uint64_t status)
{
    static const char* const keys[] = {
        platform::textKey("ChangeStatusView_status_Offline"), platform::textKey("ChangeStatusView_status_Online"),
        platform::textKey("ChangeStatusView_status_Leave"),   platform::textKey("ChangeStatusView_status_Stealth"),
        platform::textKey("ChangeStatusView_status_Busy"),
    };
    const char* key = status < std::size(keys) ? keys[status] : platform::textKey("ChangeStatusView_status_Unknow");
    return platform::localizedString(QString::fromLatin1(key));
}

const QVariantMap& ZqBaseFileConfigManager::clientInfoDictionary()
{
    static const QVariantMap dictionary = ClientInfo::buildDictionary(shareManager().productConfigAttributes());
    return dictionary;
}

ClientInfo ZqBaseFileConfigManager::defaultClientInfo() const
{
    return ClientInfo(clientInfoDictionary());
}
