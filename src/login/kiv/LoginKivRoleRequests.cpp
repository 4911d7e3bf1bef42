#include "login/kiv/LoginKivRoleRequests.h"

#include "login/session/LoginCurrentUser.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"
#include "foundation/network/ZqHttpRequest.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/Reachability.h"
#include "platform/Services.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr double kRoleRequestTimeoutSeconds = 15;

QString mainHost()
{
    const QVariantMap hosts =
        zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes()).toMap();
    return hosts.value(QStringLiteral("main")).toString();
}

void setLocalFailure(HttpResult& result, std::int64_t code, const char* messageKey)
{
    result.setDwRetCode(code);
    result.setStrRetContent(ZqHttpRequest::failureText(platform::localizedString(QString::fromLatin1(messageKey))));
}

} // namespace

std::shared_ptr<HttpResult> LoginKivRoleRequests::netReqUserAllRoles()
{
    return requestWithUrl(QStringLiteral("https://") + mainHost() + QStringLiteral("/user/list?unitid=0"),
                          QStringLiteral("GET"), QString());
}

std::shared_ptr<HttpResult> LoginKivRoleRequests::netReqChangeToRoleUid(std::uint64_t uid, std::uint32_t unitId)
{
    const QJsonObject body{{QStringLiteral("uid"), qint64(uid)}, {QStringLiteral("unitid"), qint64(unitId)}};
    return requestWithUrl(QStringLiteral("https://") + mainHost() + QStringLiteral("/passport/changeuser"),
                          QStringLiteral("POST"), QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

std::shared_ptr<HttpResult> LoginKivRoleRequests::requestWithUrl(const QString& url, const QString& method,
                                                                 const QString& paras)
{
    auto result = std::make_shared<HttpResult>();
    if (url.isEmpty() || !(url.startsWith(QLatin1String("http://")) || url.startsWith(QLatin1String("https://")))) {
        setLocalFailure(*result, ZqHttpRequest::kWrongUrl, platform::textKey("http_request_err_wrongurl"));
        LOG_ERROR("NetWork error:%@ at url:%@", result->strRetContent(), url);
        return result;
    }
    result->setTargetURL(url);

    if (!platform::Services::reachability()->isReachable()) {
        setLocalFailure(*result, ZqHttpRequest::kUnreachable, platform::textKey("http_request_err_unreachable"));
    } else if (method == QLatin1String("POST") || method == QLatin1String("GET")) {
        BaseHTTPRequestOperationManager manager;
        manager.requestSerializer().setTimeoutInterval(kRoleRequestTimeoutSeconds);
        const QVariant parameters = paras.isEmpty() ? QVariant() : QJsonDocument::fromJson(paras.toUtf8()).toVariant();
        const auto withCookies = [](const HTTPHeaderFields& fields) {
            return LoginCurrentUser::current()->sessionCookieProperties(fields);
        };
        std::optional<platform::Error> error;
        const HTTPRequestOperation::Ptr operation =
            method == QLatin1String("POST") ? manager.POSTSynchronous(url, parameters, withCookies, &error)
                                            : manager.GETSynchronous(url, parameters, withCookies, &error);
        const std::optional<HTTPResponse> response = operation ? operation->response() : std::nullopt;
        if (error)
            result->setRequestError(error);
        if (response) {
            result->setDwRetCode(response->statusCode);
            result->setStrRetContent(QString::fromUtf8(operation->responseData()));
        } else {
            setLocalFailure(*result, ZqHttpRequest::kBadNetwork, platform::textKey("http_request_err_badnetwork"));
        }
    } else {
        result->setDwRetCode(0);
    }

    if (result->dwRetCode() != 200) {
        LOG_ERROR("\n Request-Url:%@\n StatusCode:%td\n", url, result->dwRetCode());
        LOG_ERROR("\n Result:%@", result->strRetContent());
    }
    return result;
}
