#include "find_friend/net/FindFriendNetRequest.h"

#include "find_friend/model/SearchUserList.h"

#include "user/core/CurUserInfo.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/foundation_framework/ZqHTTPErrorManager.h"
#include "foundation/network/ExplainedStatusError.h"
#include "foundation_sdk/model/ZEBJSONAdapter.h"

#include "platform/Log.h"

namespace {

std::shared_ptr<FindFriendNetRequest>& sharedFindFriendManager() // main thread only
{
    static std::shared_ptr<FindFriendNetRequest> manager;
    return manager;
}

HTTPHeaderFields withSessionCookies(const HTTPHeaderFields& fields)
{
    return CurUserInfo::instance().sessionCookieProperties(fields);
}

// The people of a reply, or the mapping's error.
platform::Result<QList<FoundPerson>> peopleOfReply(const QVariantMap& reply)
{
    platform::Error error;
    if (reply.contains(QStringLiteral("total"))) {
        const auto list = zeb_modelCast<SearchUserList>(
            ZEBJSONAdapter::modelOfClass(ZEBModelClass::of<SearchUserList>(), reply, &error));
        if (!list)
            return error;
        QList<FoundPerson> people;
        for (const auto& user : list->users)
            people.append(user);
        return people;
    }
    const auto single = zeb_modelCast<SingleSearchUserModel>(
        ZEBJSONAdapter::modelOfClass(ZEBModelClass::of<SingleSearchUserModel>(), reply, &error));
    if (!single)
        return error;
    return QList<FoundPerson>{single};
}

} // namespace

FindFriendNetRequest::FindFriendNetRequest() : BaseHTTPRequestOperationManager(findFriendBaseURL())
{
    const auto timeout =
        zq_fileConfigNetworkingTimeout(ZqBaseFileConfigManager::shareManager().networkingConfigAttributes());
    if (timeout > 0) // an unconfigured time-out keeps the serializer's default
        requestSerializer().setTimeoutInterval(static_cast<double>(timeout));
}

std::shared_ptr<FindFriendNetRequest> FindFriendNetRequest::getManager()
{
    auto& manager = sharedFindFriendManager();
    if (!manager)
        manager = std::make_shared<FindFriendNetRequest>();
    return manager;
}

void FindFriendNetRequest::destoryNetManager()
{
    sharedFindFriendManager().reset();
}

QUrl FindFriendNetRequest::findFriendBaseURL()
{
    const QString portal = zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes())
                               .toMap()
                               .value(QStringLiteral("portal"))
                               .toString();
    // The closing "/" makes "api" a folder that the search's path goes below.
    return baseURLFromHost(portal + QStringLiteral("/api/"));
}

std::shared_ptr<ZqNetRequestOperation> FindFriendNetRequest::netRequestFindFriendWithKeyword(const QString& keyword,
                                                                                             SuccessBlock success,
                                                                                             ErrorBlock failure)
{
    const auto manager = getManager();
    // The serializer percent-encodes the keyword as one query value, so "&" or "=" in it can
    // add no parameter of its own.
    const QVariantMap parameters{{QStringLiteral("keyword"), keyword}};
    auto operation = manager->GET(
        QStringLiteral("search/users"), parameters, withSessionCookies,
        [success, failure, manager](const OperationPtr&, const QVariant& reply) {
            const platform::Result<QList<FoundPerson>> people = peopleOfReply(reply.toMap());
            if (!people) {
                LOG_ERROR(u"%@ error code = %ld, description = %@", QStringLiteral("netRequestFindFriendWithKeyword"),
                          people.error().code, people.error().localizedDescription());
                if (failure)
                    failure(ZqHTTPErrorManager::httpResponseDataPraseError());
                return;
            }
            if (success)
                success(people.value());
        },
        [failure, manager](const OperationPtr& operation, const platform::Error& error) {
            std::optional<platform::Error> decoded = error;
            decodeRequestError(&decoded, *operation);
            if (failure)
                failure(*decoded);
        });
    return std::make_shared<ZqNetRequestOperation>(std::move(operation));
}

void FindFriendNetRequest::decodeRequestError(std::optional<platform::Error>* error, const HTTPRequestOperation& operation)
{
    decodeExplainedStatusError(error, operation, QStringLiteral("decodeRequestError"));
}
