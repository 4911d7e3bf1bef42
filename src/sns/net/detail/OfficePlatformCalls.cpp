#include "sns/net/detail/OfficePlatformCalls.h"

#include "sns/net/detail/RequestFamily.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/YbNetReqKiv.h"

namespace sns_net {

std::unique_ptr<BaseHTTPRequestOperationManager> officePlatformManager(const QString& hostName)
{
    const QVariant host = zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes())
                              .toMap()
                              .value(hostName);
    auto manager = std::make_unique<BaseHTTPRequestOperationManager>(baseURLOfHost(host));
    manager->requestSerializer().setTimeoutInterval(configuredTimeout());
    return manager;
}

HTTPHeaderFields withSessionCookies(const HTTPHeaderFields& fields, const QStringList& cookieNames)
{
    HTTPHeaderFields all = fields;
    const QString session = YbNetReqKiv::session();
    if (session.isEmpty()) {
        all.remove(QStringLiteral("Cookie"));
        return all;
    }
    QStringList cookies;
    for (const QString& name : cookieNames)
        cookies.append(name + QLatin1Char('=') + session);
    all.insert(QStringLiteral("Cookie"), cookies.join(QStringLiteral("; ")));
    return all;
}

std::shared_ptr<HTTPRequestOperation> officeCall(BaseHTTPRequestOperationManager& manager, const QString& method,
                                                 const QString& path, const QVariant& parameters,
                                                 const QStringList& cookieNames, const SNSOperationBlock& block,
                                                 OfficeReplyHandler handler)
{
    const auto header = [cookieNames](const HTTPHeaderFields& fields) { return withSessionCookies(fields, cookieNames); };
    auto failure = [block](const std::shared_ptr<HTTPRequestOperation>& operation, const platform::Error& error) {
        answer(block, operation, YbNetReqKiv::getErrorMsg(operation.get(), error), false);
    };
    if (method == QLatin1String("GET"))
        return manager.GET(path, parameters, header, std::move(handler), std::move(failure));
    return manager.POST(path, parameters, header, std::move(handler), std::move(failure));
}

} // namespace sns_net
