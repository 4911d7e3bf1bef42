#include "experience/core/ExperienceRequestOperationManager.h"

#include "experience/core/detail/PointsReplies.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/HTTPRequestErrors.h"
#include "foundation/network/HTTPResponseSerializer.h"
#include "user/core/CurUserInfo.h"

#include <functional>

namespace {

enum class Verb { Get, Post };
using ReplyMapper = std::function<void(RequestResult& result, const QVariantMap& reply)>;

std::shared_ptr<const HTTPResponseSerializer> pointsReplySerializer()
{
    auto serializer = std::make_shared<JSONResponseSerializer>();
    serializer->setAcceptableContentTypes(QStringList{QStringLiteral("application/json"), QStringLiteral("text/json"),
                                                      QStringLiteral("text/javascript"), QStringLiteral("text/html"),
                                                      QStringLiteral("text/plain")});
    return serializer;
}

// Runs one request and maps its reply; shared by the eight operations.
std::shared_ptr<RequestResult> perform(ExperienceRequestOperationManager& manager, Verb verb,
                                 const QString& path, const QVariant& parameters, const ReplyMapper& map)
{
    const BaseHTTPRequestOperationManager::HeaderBlock session = [](const HTTPHeaderFields& fields) {
        return CurUserInfo::instance().sessionCookieProperties(fields);
    };
    std::optional<platform::Error> error;
    const auto operation = verb == Verb::Get ? manager.GETSynchronous(path, parameters, session, &error)
                                             : manager.POSTSynchronous(path, parameters, session, &error);
    auto result = RequestResult::requestResultWithHTTPRequestOperation(operation.get());
    if (error) {
        result->setHintMessage(requestErrorDisplayMessage(error));
        return result;
    }
    const QVariant reply = operation ? operation->responseObject() : QVariant();
    if (reply.typeId() != QMetaType::QVariantMap)
        return result;
    map(*result, reply.toMap());
    return result;
}

} // namespace

ExperienceRequestOperationManager::ExperienceRequestOperationManager(const QUrl& baseURL)
    : BaseHTTPRequestOperationManager(baseURL)
{
    setResponseSerializer(pointsReplySerializer());
    const auto timeout =
        zq_fileConfigNetworkingTimeout(ZqBaseFileConfigManager::shareManager().networkingConfigAttributes());
    if (timeout > 0) // an unconfigured time-out keeps the serializer's default
        requestSerializer().setTimeoutInterval(static_cast<double>(timeout));
}

QUrl ExperienceRequestOperationManager::configuredBaseURL()
{
    const QVariantMap hosts =
        zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes()).toMap();
    return baseURLOfHost(hosts.value(QStringLiteral("oa")).toString());
}

QUrl ExperienceRequestOperationManager::baseURLOfHost(const QString& host)
{
    // The closing "/" makes the host's own path a folder that request paths go below.
    return baseURLFromHost(host.endsWith(u'/') ? host : host + u'/');
}

std::shared_ptr<RequestResult> ExperienceRequestOperationManager::execSignIn(const QVariant& parameters)
{
    return perform(*this, Verb::Post, QStringLiteral("ajax/sign/usersign"), parameters, points_replies::signIn);
}

std::shared_ptr<RequestResult> ExperienceRequestOperationManager::getSignInTodayStutas(const QVariant& parameters)
{
    return perform(*this, Verb::Post, QStringLiteral("ajax/sign/gettodaystatus"), parameters, points_replies::plain);
}

std::shared_ptr<RequestResult> ExperienceRequestOperationManager::getSignInList(const QVariant& parameters)
{
    const QVariantMap month{{QStringLiteral("signmonth"), parameters.toMap().value(QStringLiteral("signmonth"))}};
    return perform(*this, Verb::Post, QStringLiteral("ajax/sign/getsignlist"), month, points_replies::monthList);
}

std::shared_ptr<RequestResult> ExperienceRequestOperationManager::getSignInUserInfo(const QVariant& parameters)
{
    return perform(*this, Verb::Get, QStringLiteral("ajax/score/info"), parameters, points_replies::userLevel);
}

std::shared_ptr<RequestResult> ExperienceRequestOperationManager::getItemList(const QVariant& parameters)
{
    return perform(*this, Verb::Get, QStringLiteral("ajax/score/getitemlist"), parameters,
                   points_replies::itemList);
}

std::shared_ptr<RequestResult> ExperienceRequestOperationManager::getActionList(const QVariant& parameters)
{
    return perform(*this, Verb::Get, QStringLiteral("ajax/score/getactionlist"), parameters,
                   points_replies::actionList);
}

std::shared_ptr<RequestResult> ExperienceRequestOperationManager::getReceiveScore(const QVariant& parameters)
{
    const QVariantMap given = parameters.toMap();
    QVariantMap claim;
    for (const QString& key : {QStringLiteral("itemcode"), QStringLiteral("actionid")}) {
        if (given.contains(key))
            claim.insert(key, given.value(key));
    }
    return perform(*this, Verb::Post, QStringLiteral("ajax/score/receivescore"), claim, points_replies::receiveScore);
}

std::shared_ptr<RequestResult> ExperienceRequestOperationManager::getInitWizard(const QVariant& parameters)
{
    return perform(*this, Verb::Post, QStringLiteral("ajax/score/initwizard"), parameters, points_replies::plain);
}
