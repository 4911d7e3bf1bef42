#include "login/component/LoginComponentInterfaceInstance.h"

#include "login/agent/YbVexoSecurityCenterLoginAgent.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "shell/core/InterfaceFactory.h"

namespace {

constexpr double kDefaultComponentTimeoutSeconds = 60;

// The configured request time-out; the request layer's default when none is configured.
double configuredTimeout()
{
    const auto seconds = zq_fileConfigNetworkingTimeout(ZqBaseFileConfigManager::shareManager().networkingConfigAttributes());
    return seconds > 0 ? double(seconds) : kDefaultComponentTimeoutSeconds;
}

} // namespace

void LoginComponentInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kLoginComponentInterface,
                                    [] { return std::make_shared<LoginComponentInterfaceInstance>(); });
}

std::shared_ptr<LoginComponentInterfaceInstance> LoginComponentInterfaceInstance::singleton()
{
    return instance(InterfaceFactory::factory());
}

std::shared_ptr<LoginComponentInterfaceInstance> LoginComponentInterfaceInstance::instance(InterfaceFactory& registry)
{
    registerInterface(registry);
    return registry.interfaceFor<LoginComponentInterfaceInstance>(InterfaceFactory::kLoginComponentInterface);
}

LoginComponentInterfaceInstance::LoginComponentInterfaceInstance()
    : m_failRepOpMgr(configuredTimeout()), m_securityCenterOpMgr(configuredTimeout())
{
}

std::shared_ptr<YbVexoSecurityCenterLoginAgent>
LoginComponentInterfaceInstance::securityCenterLoginAgent(const std::shared_ptr<YbSecurityCenterLoginClient>& client) const
{
    return YbVexoSecurityCenterLoginAgent::initWithClient(client);
}
