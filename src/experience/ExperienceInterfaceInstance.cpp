#include "experience/ExperienceInterfaceInstance.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include "shell/core/InterfaceFactory.h"
#include "user/core/UserInterface.h"

void ExperienceInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kExperienceInterface,
                                    [] { return std::make_shared<ExperienceInterfaceInstance>(); });
}

std::shared_ptr<RequestResult> ExperienceInterfaceInstance::getSignInTodayStutas(const QVariant& parameters)
{
    const QVariantMap hosts = zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes()).toMap();
    BaseHTTPRequestOperationManager manager(
        BaseHTTPRequestOperationManager::baseURLFromHost(hosts.value(QStringLiteral("point")).toString()));
    const QString session = UserInterface::curUserSession();
    const auto header = [session](const HTTPHeaderFields& fields) {
        HTTPHeaderFields sent = fields;
        sent.insert(QStringLiteral("Cookie"), QStringLiteral("KIVSID=%1; PHPSESSID=%1").arg(session));
        return sent;
    };
    std::optional<platform::Error> error;
    const auto operation = manager.POSTSynchronous(QStringLiteral("ajax/sign/gettodaystatus"), parameters, header, &error);
    if (error || !operation)
        return RequestResult::requestResultWithResponsCode(0, error ? error->localizedDescription() : RequestResult::kDefaultHintMessage);
    const QVariantMap reply = operation->responseObject().toMap();
    auto result = RequestResult::requestResultWithResponsCode(
        static_cast<std::int16_t>(reply.value(QStringLiteral("code")).toLongLong()), QVariant(reply));
    result->setHintMessage(reply.value(QStringLiteral("msg")).toString());
    return result;
}
