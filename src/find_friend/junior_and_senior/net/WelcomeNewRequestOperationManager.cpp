#include "find_friend/junior_and_senior/net/WelcomeNewRequestOperationManager.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include <mutex>

namespace {

std::mutex& managerMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<WelcomeNewRequestOperationManager>& sharedManager() // guarded by managerMutex()
{
    static std::shared_ptr<WelcomeNewRequestOperationManager> manager;
    return manager;
}

} // namespace

WelcomeNewRequestOperationManager::WelcomeNewRequestOperationManager() : BaseHTTPRequestOperationManager(welcomeNewBaseURL())
{
    const auto timeout =
        zq_fileConfigNetworkingTimeout(ZqBaseFileConfigManager::shareManager().networkingConfigAttributes());
    if (timeout > 0) // an unconfigured time-out keeps the serializer's default
        requestSerializer().setTimeoutInterval(static_cast<double>(timeout));
    requestSerializer().setValueForHTTPHeaderField(QStringLiteral("application/json"), QStringLiteral("Content-Type"));
}

std::shared_ptr<WelcomeNewRequestOperationManager> WelcomeNewRequestOperationManager::instance()
{
    std::lock_guard lock(managerMutex());
    auto& manager = sharedManager();
    if (!manager)
        manager = std::make_shared<WelcomeNewRequestOperationManager>();
    return manager;
}

void WelcomeNewRequestOperationManager::destoryNetManager()
{
    std::shared_ptr<WelcomeNewRequestOperationManager> dropped;
    {
        std::lock_guard lock(managerMutex());
        dropped = std::move(sharedManager());
    }
}

QUrl WelcomeNewRequestOperationManager::welcomeNewBaseURL()
{
    const QString host =
        zq_fileConfigWelcomeNewApiMainUrlKey(ZqBaseFileConfigManager::shareManager().welcomeNewApiAttributes()).toString();
    // The closing "/" makes the host's own path a folder that request paths go below.
    return baseURLFromHost(host.endsWith(u'/') ? host : host + u'/');
}
