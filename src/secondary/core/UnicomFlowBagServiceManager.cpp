#include "secondary/core/UnicomFlowBagServiceManager.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include <mutex>

namespace {

std::mutex& promotionManagerMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<UnicomFlowBagServiceManager>& sharedPromotionManager() // guarded by promotionManagerMutex()
{
    static std::shared_ptr<UnicomFlowBagServiceManager> manager;
    return manager;
}

} // namespace

UnicomFlowBagServiceManager::UnicomFlowBagServiceManager() : BaseHTTPRequestOperationManager(promotionBaseURL())
{
    const auto timeout =
        zq_fileConfigNetworkingTimeout(ZqBaseFileConfigManager::shareManager().networkingConfigAttributes());
    if (timeout > 0) // an unconfigured time-out keeps the serializer's default
        requestSerializer().setTimeoutInterval(static_cast<double>(timeout));
    requestSerializer().setValueForHTTPHeaderField(QStringLiteral("application/json"), QStringLiteral("Content-Type"));
}

std::shared_ptr<UnicomFlowBagServiceManager> UnicomFlowBagServiceManager::instance()
{
    std::lock_guard lock(promotionManagerMutex());
    auto& manager = sharedPromotionManager();
    if (!manager)
        manager = std::make_shared<UnicomFlowBagServiceManager>();
    return manager;
}

void UnicomFlowBagServiceManager::destoryNetManager()
{
    std::shared_ptr<UnicomFlowBagServiceManager> dropped;
    {
        std::lock_guard lock(promotionManagerMutex());
        dropped = std::move(sharedPromotionManager());
    }
}

QUrl UnicomFlowBagServiceManager::promotionBaseURL()
{
    const QString host =
        zq_fileConfigWelcomeNewApiMainUrlKey(ZqBaseFileConfigManager::shareManager().welcomeNewApiAttributes()).toString();
    // The closing "/" makes the host's own path a folder that request paths go below.
    return baseURLFromHost(host.endsWith(u'/') ? host : host + u'/');
}
