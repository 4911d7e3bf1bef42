#include "personal_home/net/detail/MainHostManager.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

namespace personal_home_net {

std::shared_ptr<BaseHTTPRequestOperationManager> makeMainHostManager(double timeoutSeconds)
{
    const QVariant host = zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes())
                              .toMap()
                              .value(QStringLiteral("main"));
    auto manager =
        std::make_shared<BaseHTTPRequestOperationManager>(BaseHTTPRequestOperationManager::baseURLFromHost(host.toString()));
    manager->requestSerializer().setTimeoutInterval(timeoutSeconds);
    return manager;
}

double configuredTimeout()
{
    const std::uint64_t seconds =
        zq_fileConfigNetworkingTimeout(ZqBaseFileConfigManager::shareManager().networkingConfigAttributes());
    return seconds > 0 ? static_cast<double>(seconds) : JSONRequestSerializer().timeoutInterval();
}

} // namespace personal_home_net
