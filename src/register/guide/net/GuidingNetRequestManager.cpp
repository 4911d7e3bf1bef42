#include "register/guide/net/GuidingNetRequestManager.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

namespace {

QUrl configuredHost(const QString& entry)
{
    const ZqBaseFileConfigManager& configuration = ZqBaseFileConfigManager::shareManager();
    const QString host =
        zq_fileConfigKivCurrentVersionApiURL(configuration.kivApiAttributes()).toMap().value(entry).toString();
    // The closing "/" makes the host's own path a folder that request paths go below.
    return BaseHTTPRequestOperationManager::baseURLFromHost(host.endsWith(u'/') ? host : host + u'/');
}

} // namespace

GuidingNetRequestManager::GuidingNetRequestManager() : BaseHTTPRequestOperationManager(hostUrlString())
{
    const auto timeout =
        zq_fileConfigNetworkingTimeout(ZqBaseFileConfigManager::shareManager().networkingConfigAttributes());
    if (timeout > 0) // an unconfigured time-out keeps the serializer's default
        requestSerializer().setTimeoutInterval(static_cast<double>(timeout));
}

QUrl GuidingNetRequestManager::hostUrlString()
{
    return configuredHost(QStringLiteral("portal"));
}

QUrl GuidingNetRequestManager::addFriendHostUrl()
{
    return configuredHost(QStringLiteral("main"));
}
