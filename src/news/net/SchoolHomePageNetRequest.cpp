#include "news/net/SchoolHomePageNetRequest.h"

#include "user/core/CurUserInfo.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/foundation_framework/ZqHTTPErrorManager.h"

#include "platform/Log.h"

#include <mutex>

namespace {

std::mutex g_instanceMutex;
std::shared_ptr<SchoolHomePageNetRequest> g_instance;

HTTPHeaderFields withSessionCookie(const HTTPHeaderFields& fields)
{
    return CurUserInfo::instance().sessionCookieProperties(fields);
}

// The operation is named by its path only: the query may hold nothing secret, but the host and
// the session never go to the log.
void logFailure(const platform::Error& error)
{
    LOG_ERROR("unit_menus error code = %lld, description = %@", qint64(error.code), error.localizedDescription());
}

} // namespace

SchoolHomePageNetRequest::SchoolHomePageNetRequest(const QUrl& baseURL) : BaseHTTPRequestOperationManager(baseURL) {}

QUrl SchoolHomePageNetRequest::baseURLForPortal(const QString& portal)
{
    // The closing "/" puts "unit_menus" below "/api".
    return baseURLFromHost(portal + QStringLiteral("/api/"));
}

std::shared_ptr<SchoolHomePageNetRequest> SchoolHomePageNetRequest::instance()
{
    std::lock_guard lock(g_instanceMutex);
    if (!g_instance) {
        const ZqBaseFileConfigManager& configuration = ZqBaseFileConfigManager::shareManager();
        const QString portal =
            zq_fileConfigKivCurrentVersionApiURL(configuration.kivApiAttributes()).toMap().value(QStringLiteral("portal")).toString();
        g_instance = std::make_shared<SchoolHomePageNetRequest>(baseURLForPortal(portal));
        const auto timeout = zq_fileConfigNetworkingTimeout(configuration.networkingConfigAttributes());
        if (timeout > 0) // an unconfigured time-out keeps the serializer's default
            g_instance->requestSerializer().setTimeoutInterval(static_cast<double>(timeout));
    }
    return g_instance;
}

void SchoolHomePageNetRequest::destoryNetManager()
{
    std::lock_guard lock(g_instanceMutex);
    g_instance.reset();
}

HTTPRequestOperation::Ptr SchoolHomePageNetRequest::netReqSchoolHomePageUrl(quint64 time, SuccessBlock success,
                                                                            FailureBlock failure)
{
    const QString path = time > 0 ? QStringLiteral("unit_menus?time=%1").arg(time) : QStringLiteral("unit_menus");
    return instance()->GET(
        path, QVariant(), withSessionCookie,
        [success, failure](const HTTPRequestOperation::Ptr&, const QVariant& reply) {
            const std::optional<SchoolHomePageInfoList> list = SchoolHomePageInfoList::fromJson(reply);
            if (!list) {
                const platform::Error error = ZqHTTPErrorManager::httpResponseDataPraseError();
                logFailure(error);
                if (failure)
                    failure(error);
                return;
            }
            if (success)
                success(*list);
        },
        [failure](const HTTPRequestOperation::Ptr& operation, const platform::Error& error) {
            logFailure(error);
            std::optional<platform::Error> decoded = error;
            if (operation)
                ZqHTTPErrorManager::decodeRequestError(&decoded, *operation);
            if (failure)
                failure(decoded.value_or(error));
        });
}
