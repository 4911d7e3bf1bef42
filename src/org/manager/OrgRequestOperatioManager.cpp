#include "org/manager/OrgRequestOperatioManager.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

OrgRequestOperatioManager::OrgRequestOperatioManager(const QUrl& baseURL)
    : BaseHTTPRequestOperationManager(baseURL)
{
    const ZqBaseFileConfigManager& config = ZqBaseFileConfigManager::shareManager();
    if (const auto timeout = zq_fileConfigNetworkingTimeout(config.networkingConfigAttributes()); timeout > 0)
        requestSerializer().setTimeoutInterval(static_cast<double>(timeout));
}

QString OrgRequestOperatioManager::currentVersionHost(const QString& name)
{
    const ZqBaseFileConfigManager& config = ZqBaseFileConfigManager::shareManager();
    const QString host = zq_fileConfigKivCurrentVersionApiURL(config.kivApiAttributes()).toMap().value(name).toString();
    if (host.startsWith(QLatin1String("http://")) || host.startsWith(QLatin1String("https://")))
        return host;
    return QStringLiteral("https://") + host;
}
