#include "register/register_kiv/net/RegisterKivHttpOperationMgr.h"
#include "register/register_kiv/net/RegisterWemHttpOperationMgr.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

namespace {

void useConfiguredTimeout(BaseHTTPRequestOperationManager& manager)
{
    const ZqBaseFileConfigManager& config = ZqBaseFileConfigManager::shareManager();
    if (const auto timeout = zq_fileConfigNetworkingTimeout(config.networkingConfigAttributes()); timeout > 0)
        manager.requestSerializer().setTimeoutInterval(static_cast<double>(timeout));
}

} // namespace

RegisterKivHttpOperationMgr::RegisterKivHttpOperationMgr(const QUrl& baseURL)
    : BaseHTTPRequestOperationManager(baseURL)
{
    useConfiguredTimeout(*this);
}

RegisterWemHttpOperationMgr::RegisterWemHttpOperationMgr(const QUrl& baseURL)
    : BaseHTTPRequestOperationManager(baseURL)
{
    useConfiguredTimeout(*this);
}
