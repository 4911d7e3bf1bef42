#include "register/register_kiv/RegisterKivInterfaceInstance.h"

#include "register/register_kiv/detail/RegisterLoginSteps.h"
#include "register/register_kiv/net/RegisterReply.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/UserInterface.h"

namespace {

QUrl passportBaseURL()
{
    const QVariantMap hosts =
        zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes()).toMap();
    return BaseHTTPRequestOperationManager::baseURLFromHost(hosts.value(QStringLiteral("passport")).toString());
}

QUrl accountPlatformBaseURL()
{
    return BaseHTTPRequestOperationManager::baseURLFromHost(
        zq_fileConfigWemMainURL(ZqBaseFileConfigManager::shareManager().wemApiAttributes()).toString());
}

} // namespace

void RegisterKivInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kRegisterKivInterface, [] { return std::make_shared<RegisterKivInterfaceInstance>(); });
}

std::shared_ptr<RegisterKivInterfaceInstance> RegisterKivInterfaceInstance::singleton()
{
    return std::dynamic_pointer_cast<RegisterKivInterfaceInstance>(
        InterfaceFactory::factory().interfaceFor(InterfaceFactory::kRegisterKivInterface));
}

RegisterKivInterfaceInstance::RegisterKivInterfaceInstance()
    : m_regKivOperationMgr(std::make_unique<RegisterKivHttpOperationMgr>(passportBaseURL()))
    , m_regWemOperationMgr(std::make_unique<RegisterWemHttpOperationMgr>(accountPlatformBaseURL()))
{
    register_login_steps::install();
}

RegisterKivInterfaceInstance::~RegisterKivInterfaceInstance() = default;

HTTPRequestOperation::Ptr RegisterKivInterfaceInstance::getSecretPhoneWithUid(std::uint64_t uid,
                                                                              RegisterKivOperationBlock block)
{
    const RegisterReply::Reader read = [block = std::move(block)](const HTTPRequestOperation::Ptr& operation,
                                                                  const RegisterReply& reply) {
        if (reply.status == 200)
            block(operation, QString(), true, true);
        else if (reply.status == 204)
            block(operation, reply.message, true, false);
        else
            block(operation, reply.message, false, QVariant());
    };
    const auto header = [](const HTTPHeaderFields& fields) {
        HTTPHeaderFields withSession = fields;
        withSession.insert(sessionHTTPHeaderFields());
        return withSession;
    };
    return m_regWemOperationMgr->GET(QStringLiteral("zqsoap/getsecphone/") + QString::number(uid), QVariant(), header,
                                     RegisterReply::onSuccess(read), RegisterReply::onFailure(read));
}

HTTPHeaderFields RegisterKivInterfaceInstance::sessionHTTPHeaderFields()
{
    const QString session = UserInterface::curUserSession();
    if (session.isEmpty())
        return {};
    return {{QStringLiteral("Cookie"), QStringLiteral("PHPSESSID=") + session}};
}
