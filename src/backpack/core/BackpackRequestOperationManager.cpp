#include "backpack/core/BackpackRequestOperationManager.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

BackpackRequestOperationManager::BackpackRequestOperationManager(const QUrl& baseURL)
    : BaseHTTPRequestOperationManager(baseURL)
{
    setHttpHeaderField();
    const auto timeout =
        zq_fileConfigNetworkingTimeout(ZqBaseFileConfigManager::shareManager().networkingConfigAttributes());
    if (timeout > 0) // an unconfigured time-out keeps the serializer's default
        requestSerializer().setTimeoutInterval(static_cast<double>(timeout));
}

QUrl BackpackRequestOperationManager::configuredBaseURL()
{
    return baseURLFromHost(
        zq_fileConfigItemsMainURL(ZqBaseFileConfigManager::shareManager().itemsApiAttributes()).toString());
}

void BackpackRequestOperationManager::setHttpHeaderField()
{
    const QString cloudId =
        zq_fileConfigProductCloudID(ZqBaseFileConfigManager::shareManager().productConfigAttributes()).toString();
    if (!cloudId.isEmpty())
        requestSerializer().setValueForHTTPHeaderField(cloudId, QStringLiteral("CLOUDID"));
}
