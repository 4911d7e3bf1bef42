// The personal home page's requests, on a request manager of their own.
#include "weibo/net/YbNetReqWeibo.h"

#include "weibo/core/YbQXPeopleHomePageInfo.h"
#include "weibo/net/CurWeiboInfo.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

struct PersonalManager {
    std::mutex mutex;
    std::shared_ptr<BaseHTTPRequestOperationManager> manager;
};

PersonalManager& personalManager()
{
    static PersonalManager holder;
    return holder;
}

// The session of the moment over the fields the manager was made with, so a request after a
// new login carries the new session; the shared manager itself never changes per request.
HTTPHeaderFields withCurrentSession(const HTTPHeaderFields& fields)
{
    HTTPHeaderFields current = fields;
    current.insert(u"WEM-SID"_s, YbNetReqWeibo::sessionV2());
    return current;
}

// What a decoded reply gives the caller; none when it decodes to nothing.
using Decode = std::function<QVariant(const QVariant& reply)>;

YbNetReqWeibo::OperationPtr sendPersonal(const QString& method, const QString& path, const QVariant& body,
                                         Decode decode, YbNetReqWeibo::OperationBlock block)
{
    const auto manager = YbNetReqWeibo::getHomePersonalV2Manager();
    auto success = [block, decode = std::move(decode)](const YbNetReqWeibo::OperationPtr& operation,
                                                       const QVariant& reply) {
        QString errorText;
        if (!YbNetReqWeibo::returnFromServerCorrectForV2ResponeHeader(operation->response(), operation->responseData(),
                                                                      &errorText)) {
            if (block)
                block(operation, errorText, false, QVariant());
            return;
        }
        const QVariant result = decode(reply);
        if (block && result.isValid())
            block(operation, u""_s, true, result);
    };
    auto failure = [block](const YbNetReqWeibo::OperationPtr& operation, const platform::Error& error) {
        if (block)
            block(operation, YbNetReqWeibo::getErrorMsg(operation, error), false, QVariant());
    };
    if (method == u"GET"_s)
        return manager->GET(path, QVariant(), &withCurrentSession, std::move(success), std::move(failure));
    return manager->POST(path, body, &withCurrentSession, std::move(success), std::move(failure));
}

} // namespace

std::shared_ptr<BaseHTTPRequestOperationManager> YbNetReqWeibo::getHomePersonalV2Manager()
{
    auto& holder = personalManager();
    std::lock_guard lock(holder.mutex);
    if (!holder.manager) {
        const auto& config = ZqBaseFileConfigManager::shareManager();
        auto manager = std::make_shared<BaseHTTPRequestOperationManager>(CurWeiboInfo::baseURL());
        auto& serializer = manager->requestSerializer();
        serializer.setTimeoutInterval(double(zq_fileConfigNetworkingTimeout(config.networkingConfigAttributes())));
        serializer.setValueForHTTPHeaderField(appKeyV2(), u"WEIBO-API-KEY"_s);
        serializer.setValueForHTTPHeaderField(appSecretV2(), u"WEIBO-API-SECRET"_s);
        serializer.setValueForHTTPHeaderField(cloud_Id(), u"CLOUD-ID"_s);
        holder.manager = std::move(manager);
    }
    return holder.manager;
}

void YbNetReqWeibo::deleteHomePersonalV2Manager()
{
    std::shared_ptr<BaseHTTPRequestOperationManager> dropped;
    {
        auto& holder = personalManager();
        std::lock_guard lock(holder.mutex);
        dropped = std::move(holder.manager);
    }
    // Destroyed outside the lock: it cancels its requests.
    dropped.reset();
}

YbNetReqWeibo::OperationPtr YbNetReqWeibo::netReqEntpWbHomepageInfoWithUserID(quint64 uid, OperationBlock block)
{
    const auto decode = [](const QVariant& reply) -> QVariant {
        if (reply.typeId() != QMetaType::QVariantMap)
            return {};
        return QVariant::fromValue(YbQXPeopleHomePageInfo::instanceFromJsonOfHomePageInfo(reply.toMap()));
    };
    return sendPersonal(u"GET"_s, u"user_api/tally/uid/%1"_s.arg(uid), {}, decode, std::move(block));
}

YbNetReqWeibo::OperationPtr YbNetReqWeibo::netReqEntpWbStatusWithUserID(quint64 uid, OperationBlock block)
{
    const auto decode = [](const QVariant& reply) -> QVariant {
        if (reply.typeId() != QMetaType::QVariantMap)
            return {};
        return QVariant::fromValue(reply.toMap().value(u"status"_s).toLongLong());
    };
    return sendPersonal(u"GET"_s, u"relation_api/status/other_uid/%1"_s.arg(uid), {}, decode, std::move(block));
}

YbNetReqWeibo::OperationPtr YbNetReqWeibo::netReqEntpWbMarkVisitHomepageWithUserID(quint64 uid, OperationBlock block)
{
    const auto decode = [](const QVariant& reply) { return reply; };
    return sendPersonal(u"POST"_s, u"user_api/homevistor/"_s, QVariantMap{{u"fid"_s, QString::number(uid)}}, decode,
                        std::move(block));
}
