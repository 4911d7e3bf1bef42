#include "experience/core/ExperienceRequestOperationManager.h"

#include "experience/core/IntegralItem2.h"
#include "experience/core/RecevieScoreInfo.h"
#include "experience/core/SignInInfo.h"
#include "experience/core/UserLevelInfo.h"
#include "experience/core/detail/ReplyFields.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/HTTPRequestErrors.h"
#include "foundation/network/HTTPResponseSerializer.h"
#include "user/core/CurUserInfo.h"

#include "platform/Analytics.h"
#include "platform/Services.h"

#include <QFileInfo>

#include <functional>

using namespace experience_detail;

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

std::int16_t signedCode(const QVariantMap& reply)
{
    return static_cast<std::int16_t>(numberField(reply, QStringLiteral("code")).value_or(0));
}

template <typename Record>
ReplyMapper recordReply()
{
    return [](RequestResult& result, const QVariantMap& reply) {
        const Record record = Record::initFromDictionary(reply);
        result.setExtendObject(QVariant::fromValue(record));
        result.setHintMessage(record.strMsg);
        result.setDwRetCode(record.swResultCode);
    };
}

void plainReply(RequestResult& result, const QVariantMap& reply)
{
    result.setExtendObject(reply);
    result.setHintMessage(reply.value(QStringLiteral("msg")).toString());
    result.setDwRetCode(signedCode(reply));
}

// The entries of a reply's list as dictionaries; nothing, with the fault told to the analytics
// service and shown as the unreadable-reply hint, when it is no list of objects.
std::optional<QVariantList> listOf(RequestResult& result, const QVariant& list, const char* operation)
{
    QString fault;
    if (list.typeId() != QMetaType::QVariantList) {
        fault = QStringLiteral("the list is a %1").arg(QString::fromLatin1(list.typeName()));
    } else {
        const QVariantList entries = list.toList();
        for (qsizetype i = 0; i < entries.size() && fault.isEmpty(); ++i) {
            if (entries.at(i).typeId() != QMetaType::QVariantMap)
                fault = QStringLiteral("entry %1 is no object").arg(i);
        }
        if (fault.isEmpty())
            return entries;
    }
    const QString name = QString::fromLatin1(operation);
    const QString file = QFileInfo(QStringLiteral(__FILE__)).fileName();
    platform::Services::analytics()->reportError(QStringLiteral("%1_%2_%3").arg(file, name, fault), name, fault);
    result.setHintMessage(ExperienceRequestOperationManager::kUnreadableReplyHint);
    return std::nullopt;
}

template <typename Record>
ReplyMapper itemListReply(const QString& key, const char* operation)
{
    return [key, operation](RequestResult& result, const QVariantMap& reply) {
        if (reply.contains(key)) {
            const auto entries = listOf(result, reply.value(key), operation);
            if (!entries)
                return;
            if (!entries->isEmpty()) {
                QList<Record> records;
                for (const QVariant& entry : *entries)
                    records.append(Record::initFromDictionary(entry));
                result.setExtendObject(QVariant::fromValue(records));
            }
        }
        result.setHintMessage(reply.value(QStringLiteral("msg")).toString());
        result.setDwRetCode(signedCode(reply));
    };
}

void monthListReply(RequestResult& result, const QVariantMap& reply)
{
    const QString key = QStringLiteral("signdata");
    if (!reply.contains(key))
        return;
    const auto entries = listOf(result, reply.value(key), "getSignInList");
    if (!entries)
        return;
    const std::uint64_t unitId = uint64Field(reply, QStringLiteral("unitid")).value_or(0);
    const std::uint64_t uid = uint64Field(reply, QStringLiteral("uid")).value_or(0);
    QList<SignInInfo> days;
    for (const QVariant& entry : *entries) {
        SignInInfo day = SignInInfo::initFromDictionary(entry);
        day.qwUnitId = unitId;
        day.qwUid = uid;
        days.append(day);
    }
    result.setExtendObject(QVariant::fromValue(days));
    result.setHintMessage(reply.value(QStringLiteral("msg")).toString());
    result.setDwRetCode(signedCode(reply));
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
    return perform(*this, Verb::Post, QStringLiteral("ajax/sign/usersign"), parameters, recordReply<SignInInfo>());
}

std::shared_ptr<RequestResult> ExperienceRequestOperationManager::getSignInTodayStutas(const QVariant& parameters)
{
    return perform(*this, Verb::Post, QStringLiteral("ajax/sign/gettodaystatus"), parameters, plainReply);
}

std::shared_ptr<RequestResult> ExperienceRequestOperationManager::getSignInList(const QVariant& parameters)
{
    const QVariantMap month{{QStringLiteral("signmonth"), parameters.toMap().value(QStringLiteral("signmonth"))}};
    return perform(*this, Verb::Post, QStringLiteral("ajax/sign/getsignlist"), month, monthListReply);
}

std::shared_ptr<RequestResult> ExperienceRequestOperationManager::getSignInUserInfo(const QVariant& parameters)
{
    return perform(*this, Verb::Get, QStringLiteral("ajax/score/info"), parameters, recordReply<UserLevelInfo>());
}

std::shared_ptr<RequestResult> ExperienceRequestOperationManager::getItemList(const QVariant& parameters)
{
    return perform(*this, Verb::Get, QStringLiteral("ajax/score/getitemlist"), parameters,
                   itemListReply<ActionItemExt>(QStringLiteral("items"), "getItemList"));
}

std::shared_ptr<RequestResult> ExperienceRequestOperationManager::getActionList(const QVariant& parameters)
{
    return perform(*this, Verb::Get, QStringLiteral("ajax/score/getactionlist"), parameters,
                   itemListReply<ActionItem>(QStringLiteral("action"), "getActionList"));
}

std::shared_ptr<RequestResult> ExperienceRequestOperationManager::getReceiveScore(const QVariant& parameters)
{
    const QVariantMap given = parameters.toMap();
    QVariantMap claim;
    for (const QString& key : {QStringLiteral("itemcode"), QStringLiteral("actionid")}) {
        if (given.contains(key))
            claim.insert(key, given.value(key));
    }
    return perform(*this, Verb::Post, QStringLiteral("ajax/score/receivescore"), claim, recordReply<RecevieScoreInfo>());
}

std::shared_ptr<RequestResult> ExperienceRequestOperationManager::getInitWizard(const QVariant& parameters)
{
    return perform(*this, Verb::Post, QStringLiteral("ajax/score/initwizard"), parameters, plainReply);
}
