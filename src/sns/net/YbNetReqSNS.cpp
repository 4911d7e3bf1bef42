#include "sns/net/YbNetReqSNS.h"

#include "sns/internal/SNSModuleInterfaceInstance.h"
#include "sns/model/YbQXPeopleAdvisedFollow.h"
#include "sns/model/YbQXPeopleFollowChange.h"
#include "sns/net/detail/RequestFamily.h"

#include "foundation/category/ReplyLists.h"
#include "foundation/category/StringExt.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/HTTPRequestErrors.h"
#include "foundation/network/YbNetReqKiv.h"

#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace sns_net;

namespace {

constexpr const char* kRelationFile = "YbNetReqSNS.cpp";

ManagerSlot& relationManagerSlot()
{
    static ManagerSlot slot;
    return slot;
}

const QVariantMap& weiboSection()
{
    return ZqBaseFileConfigManager::shareManager().weiboApiAttributes();
}

HTTPHeaderFields withSession(const HTTPHeaderFields& fields)
{
    HTTPHeaderFields all = fields;
    all.insert(QStringLiteral("WEM-SID"), YbNetReqSNS::session());
    return all;
}

QString connectionErrorText()
{
    return platform::localizedString(QStringLiteral("YbCmObjKivBase_Msg_ConnentError"));
}

using ReplyHandler = std::function<void(const YbNetReqSNS::Operation& operation, const QVariantMap& reply)>;

// A GET of the relation service: the failure path answers the failure text; a success that
// fails the reply check answers its text; the handler gets the rest.
YbNetReqSNS::Operation relationGet(const QString& path, const SNSOperationBlock& block, ReplyHandler handler)
{
    return YbNetReqSNS::getSnsV2Manager()->GET(
        path, QVariant(), withSession,
        [block, handler = std::move(handler)](const YbNetReqSNS::Operation& operation, const QVariant& reply) {
            QString problem;
            if (!YbNetReqSNS::returnFromServerCorrectForV2ResponeHeader(operation->response(), operation->responseData(),
                                                                       &problem)) {
                answer(block, operation, problem, false);
                return;
            }
            handler(operation, reply.toMap());
        },
        [block](const YbNetReqSNS::Operation& operation, const platform::Error& error) {
            answer(block, operation, YbNetReqSNS::getErrorMsg(operation.get(), error), false);
        });
}

// The records of the relation lists: people by their user's "uid" (follows, fans, the network
// circle), a follow change by its "id", an advised person by its "uid" (at the first start) or
// its idol's "uid".
const reply_lists::RecordRule kPersonEntry{{QStringLiteral("user"), QStringLiteral("uid")}};
const reply_lists::RecordRule kFollowChangeEntry{{QStringLiteral("id")}};
const reply_lists::RecordRule kAdvisedEntry{{QStringLiteral("uid")}};
const reply_lists::RecordRule kAdvisedIdolEntry{{QStringLiteral("idols"), QStringLiteral("uid")}};

// The records of the reply's list under `key`; nothing, with the block answered, when the reply
// has no list there or an element is no such record.
std::optional<QList<QVariantMap>> listOf(const QVariantMap& reply, const QString& key, const reply_lists::RecordRule& record,
                                         const char* operationName, const YbNetReqSNS::Operation& operation,
                                         const SNSOperationBlock& block)
{
    const QVariant list = reply.value(key);
    if (list.typeId() != QMetaType::QVariantList) {
        answer(block, operation, QStringLiteral(""), false);
        return std::nullopt;
    }
    QString fault;
    std::optional<QList<QVariantMap>> objects = reply_lists::objectsOf(list, record, &fault);
    if (!objects) {
        reportBuildingFault(kRelationFile, operationName, fault);
        answer(block, operation, QStringLiteral(""), false);
    }
    return objects;
}

template <typename Record>
QList<std::shared_ptr<Record>> peopleOf(const QList<QVariantMap>& objects,
                                        std::shared_ptr<Record> (*parse)(const QVariantMap&))
{
    QList<std::shared_ptr<Record>> people;
    for (const QVariantMap& object : objects) {
        std::shared_ptr<Record> record = parse(object);
        if (record->_id != 0)
            people.append(std::move(record));
    }
    return people;
}

QString pagePath(const char* list, std::uint64_t uid, std::uint64_t page, std::uint64_t size)
{
    return QStringLiteral("relation_api/%1/uid/%2/page/%3/page_size/%4")
        .arg(QLatin1String(list), QString::number(uid), QString::number(page), QString::number(size));
}

// The followed users of a follow reply: each element's "user" object's "uid".
QList<quint64> followedUids(const QList<QVariantMap>& elements)
{
    QList<quint64> uids;
    for (const QVariantMap& element : elements) {
        const QVariant user = element.value(QStringLiteral("user"));
        if (user.typeId() == QMetaType::QVariantMap)
            uids.append(user.toMap().value(QStringLiteral("uid")).toULongLong());
    }
    return uids;
}

} // namespace

YbNetReqSNS::Operation YbNetReqSNS::netReqEntpWbFollowListWithUserID(std::uint64_t uid, std::uint64_t pageStart,
                                                                     std::uint64_t /*pageSize*/, SNSOperationBlock block,
                                                                     bool isUpdate)
{
    // Always 30 a page, whatever the caller asks: the service's pages of follows are of 30.
    return relationGet(pagePath("idols", uid, pageStart, 30), block,
               [uid, isUpdate, block](const Operation& operation, const QVariantMap& reply) {
                   const auto objects = listOf(reply, QStringLiteral("idols"), kPersonEntry, "netReqEntpWbFollowListWithUserID", operation, block);
                   if (!objects)
                       return;
                   const QList<YbQXPeopleFollowPtr> follows = peopleOf(*objects, &YbQXPeopleFollow::instanceFromJsonOfFollowList);
                   if (uid != loginUserID()) {
                       answer(block, operation, QStringLiteral(""), true, QVariant::fromValue(follows));
                       return;
                   }
                   auto inserted = std::make_shared<QList<YbQXPeopleFollowPtr>>();
                   afterStoring(
                       operation,
                       [follows, isUpdate, inserted] {
                           *inserted = SNSModuleInterfaceInstance::addFollowItRelationFromFollowFragment(follows, isUpdate);
                       },
                       [operation, follows, inserted, block] {
                           if (!inserted->isEmpty())
                               SNSInterfaceInstance::notifyFollowListUpdated();
                           answer(block, operation, QStringLiteral(""), true, QVariant::fromValue(follows));
                       });
               });
}

YbNetReqSNS::Operation YbNetReqSNS::requestFollowPageForSync(std::uint64_t pageStart, std::uint64_t /*pageSize*/,
                                                             SNSOperationBlock block)
{
    return relationGet(pagePath("idols", loginUserID(), pageStart, 30), block, [block](const Operation& operation, const QVariantMap& reply) {
        const auto objects = listOf(reply, QStringLiteral("idols"), kPersonEntry, "requestFollowPageForSync", operation, block);
        if (!objects)
            return;
        SyncFollowPage page;
        page.entries = objects->size();
        page.follows = peopleOf(*objects, &YbQXPeopleFollow::instanceFromJsonOfFollowList);
        answer(block, operation, QStringLiteral(""), true, QVariant::fromValue(page));
    });
}

YbNetReqSNS::Operation YbNetReqSNS::netReqEntpWbFansListWithUserID(std::uint64_t uid, std::uint64_t pageStart,
                                                                   std::uint64_t pageSize, SNSOperationBlock block)
{
    return relationGet(pagePath("fans", uid, pageStart, pageSize), block, [block](const Operation& operation, const QVariantMap& reply) {
        const auto objects = listOf(reply, QStringLiteral("fans"), kPersonEntry, "netReqEntpWbFansListWithUserID", operation, block);
        if (objects)
            answer(block, operation, QStringLiteral(""), true,
                   QVariant::fromValue(peopleOf(*objects, &YbQXPeopleFans::instanceFromJsonOfFansList)));
    });
}

YbNetReqSNS::Operation YbNetReqSNS::netReqEntpWbFollowChangeWithUserID(std::uint64_t uid, const QString& timeStr,
                                                                       std::uint64_t pageStart, std::uint64_t pageSize,
                                                                       SNSOperationBlock block)
{
    // The time stamp is the caller's text: encoded, so that it stays one path segment.
    const QString path = QStringLiteral("relation_api/idols_change/uid/%1/ts/%2/page/%3/page_size/%4")
                             .arg(QString::number(uid), URLEncodedString(timeStr), QString::number(pageStart),
                                  QString::number(pageSize));
    return relationGet(path, block, [uid, block](const Operation& operation, const QVariantMap& reply) {
        const auto objects = listOf(reply, QStringLiteral("idols"), kFollowChangeEntry, "netReqEntpWbFollowChangeWithUserID", operation, block);
        if (!objects)
            return;
        QList<YbQXPeopleFollowChangePtr> changes;
        for (const QVariantMap& object : *objects)
            changes.append(YbQXPeopleFollowChange::instanceFromJsonOfFollowChange(object));
        if (uid != loginUserID()) {
            answer(block, operation, QStringLiteral(""), true, QVariant::fromValue(changes));
            return;
        }
        afterStoring(
            operation, [changes] { SNSModuleInterfaceInstance::saveFollowItRelationChange(changes); },
            [operation, changes, block] {
                if (!changes.isEmpty())
                    SNSInterfaceInstance::notifyFollowListUpdated();
                answer(block, operation, QStringLiteral(""), true, QVariant::fromValue(changes));
            });
    });
}

YbNetReqSNS::Operation YbNetReqSNS::netReqEntpWbShiftFollowRelation(bool follow, const QList<quint64>& uids,
                                                                    SNSOperationBlock block)
{
    if (uids.isEmpty()) {
        answer(block, nullptr, platform::localizedString(QStringLiteral("YbQXNetReqDoFollow_hud_Msg_CantFollowSelf")), false);
        return nullptr;
    }
    const quint64 target = uids.first();
    const auto manager = getSnsV2Manager();
    const QString path = follow ? QStringLiteral("relation_api/idol/uid/%1/idol_uid/%2")
                                      .arg(QString::number(loginUserID()), QString::number(target))
                                : QStringLiteral("relation_api/idol/idol_uid/%1").arg(QString::number(target));
    auto request = manager->requestSerializer().requestWithMethod(follow ? QStringLiteral("POST") : QStringLiteral("DELETE"),
                                                                  manager->baseURL().resolved(QUrl(path)).toString(),
                                                                  QVariant());
    if (!request) {
        answer(block, nullptr, connectionErrorText(), false);
        return nullptr;
    }
    request.value().timeoutInterval = kShiftFollowTimeout;
    request.value().headerFields = withSession(request.value().headerFields);
    auto success = [follow, target, block](const Operation& operation, const QVariant& reply) {
        QString problem;
        if (!returnFromServerCorrectForV2ResponeHeader(operation->response(), operation->responseData(), &problem)) {
            answer(block, operation, problem, false);
            return;
        }
        if (!follow) {
            afterStoring(
                operation, [target] { SNSModuleInterfaceInstance::removeFollowItRelationWithUid(target); },
                [operation, target, block] {
                    SNSInterfaceInstance::notifyFollowRemovedWithUid(target);
                    answer(block, operation, QStringLiteral(""), true);
                });
            return;
        }
        const QVariantList idols = reply.toMap().value(QStringLiteral("idols")).toList();
        const QVariant user = idols.isEmpty() ? QVariant() : idols.first().toMap().value(QStringLiteral("user"));
        if (user.typeId() != QMetaType::QVariantMap) {
            answer(block, operation, QStringLiteral(""), false);
            return;
        }
        const quint64 followed = user.toMap().value(QStringLiteral("uid")).toULongLong();
        afterStoring(
            operation, [followed] { SNSModuleInterfaceInstance::addFollowItRelationFromUidFragment({followed}); },
            [operation, followed, block] {
                SNSInterfaceInstance::notifyFollowAddedWithUid(followed);
                answer(block, operation, QStringLiteral(""), true, QVariant::fromValue(QList<quint64>{followed}));
            });
    };
    auto failure = [block](const Operation& operation, const platform::Error& error) {
        answer(block, operation, getErrorMsg(operation.get(), error), false);
    };
    // Through the manager's queue, which keeps it until it finished and cancels it with the
    // manager at logout, so a caller that drops the operation still hears the answer.
    Operation operation = manager->HTTPRequestOperationWithRequest(std::move(request.value()), success, failure);
    manager->operationQueue().addOperation(operation);
    return operation;
}

YbNetReqSNS::Operation YbNetReqSNS::netReqEntpWbAddFollowWithArrUserID(const QList<quint64>& uids, SNSOperationBlock block)
{
    QStringList texts;
    for (quint64 uid : uids)
        texts.append(QString::number(uid));
    const QString path = QStringLiteral("relation_api/idol_batch/idol_uid_str/%1").arg(texts.join(QLatin1Char(',')));
    auto success = [block](const Operation& operation, const QVariant& reply) {
        QString problem;
        if (!returnFromServerCorrectForV2ResponeHeader(operation->response(), operation->responseData(), &problem)) {
            answer(block, operation, problem, false);
            return;
        }
        const QVariant idols = reply.toMap().value(QStringLiteral("idols"));
        if (idols.typeId() != QMetaType::QVariantList) {
            answer(block, operation, QStringLiteral(""), false);
            return;
        }
        QList<QVariantMap> elements;
        for (const QVariant& element : idols.toList())
            elements.append(element.toMap());
        const QList<quint64> followed = followedUids(elements);
        afterStoring(
            operation, [followed] { SNSModuleInterfaceInstance::addFollowItRelationFromUidFragment(followed); },
            [operation, followed, block] {
                if (!followed.isEmpty())
                    SNSInterfaceInstance::notifyFollowListUpdated();
                answer(block, operation, QStringLiteral(""), true, QVariant::fromValue(followed));
            });
    };
    return getSnsV2Manager()->POST(path, QVariant(), withSession, success,
                                   [block](const Operation& operation, const platform::Error& error) {
                                       answer(block, operation, getErrorMsg(operation.get(), error), false);
                                   });
}

YbNetReqSNS::Operation YbNetReqSNS::netReqEntpWbAdvisedFollowForInitInstall(bool initInstall, std::uint64_t /*pageStart*/,
                                                                            std::uint64_t /*pageSize*/, SNSOperationBlock block)
{
    const QString path = initInstall ? QStringLiteral("relation_api/recommend_s") : QStringLiteral("relation_api/recommend");
    return relationGet(path, block, [initInstall, block](const Operation& operation, const QVariantMap& reply) {
        const auto objects = listOf(reply, QStringLiteral("users"), initInstall ? kAdvisedEntry : kAdvisedIdolEntry,
                                    "netReqEntpWbAdvisedFollowForInitInstall", operation, block);
        if (!objects)
            return;
        QList<YbQXPeopleAdvisedFollowPtr> advised;
        for (const QVariantMap& object : *objects) {
            if (initInstall) {
                advised.append(YbQXPeopleAdvisedFollow::instanceFromJsonOfDictInfo(object));
                continue;
            }
            const QVariant idol = object.value(QStringLiteral("idols"));
            if (idol.typeId() == QMetaType::QVariantMap)
                advised.append(YbQXPeopleAdvisedFollow::instanceFromJsonOfDictInfo(idol.toMap()));
        }
        answer(block, operation, QStringLiteral(""), true, QVariant::fromValue(advised));
    });
}

YbNetReqSNS::Operation YbNetReqSNS::netReqEntpWbCurrentAdvisedFollowWithPageStart(std::uint64_t pageStart,
                                                                                  std::uint64_t pageSize,
                                                                                  SNSOperationBlock block)
{
    return netReqEntpWbAdvisedFollowForInitInstall(false, pageStart, pageSize, std::move(block));
}

YbNetReqSNS::Operation YbNetReqSNS::netReqEntpWbInitAdvisedFollowWithOperationBlock(SNSOperationBlock block)
{
    return netReqEntpWbAdvisedFollowForInitInstall(true, 0, 0, std::move(block));
}

YbNetReqSNS::Operation YbNetReqSNS::netReqEntpWbNetworkCircleWithOperationBlock(SNSOperationBlock block)
{
    return relationGet(QStringLiteral("relation_api/friend_mining"), block, [block](const Operation& operation, const QVariantMap& reply) {
        const auto objects = listOf(reply, QStringLiteral("users"), kPersonEntry, "netReqEntpWbNetworkCircleWithOperationBlock", operation, block);
        if (!objects)
            return;
        QVariantList users;
        for (QVariantMap object : *objects) {
            object.insert(QStringLiteral("user"), QVariant::fromValue(YbQXEntpWeiboV2User::initWithDictionary(
                                                      object.value(QStringLiteral("user")).toMap())));
            users.append(object);
        }
        answer(block, operation, QStringLiteral(""), true, users);
    });
}

std::shared_ptr<BaseHTTPRequestOperationManager> YbNetReqSNS::getSnsV2Manager()
{
    return relationManagerSlot().get([] {
        auto manager = std::make_unique<BaseHTTPRequestOperationManager>(baseURLOfHost(zq_fileConfigWeiboMainUrlV2(weiboSection())));
        JSONRequestSerializer& serializer = manager->requestSerializer();
        serializer.setTimeoutInterval(configuredTimeout());
        serializer.setValueForHTTPHeaderField(appKeyV2(), QStringLiteral("WEIBO-API-KEY"));
        serializer.setValueForHTTPHeaderField(appSecretV2(), QStringLiteral("WEIBO-API-SECRET"));
        serializer.setValueForHTTPHeaderField(cloud_Id(), QStringLiteral("CLOUD-ID"));
        return manager;
    });
}

void YbNetReqSNS::deleteSnsV2Manager()
{
    relationManagerSlot().drop();
}

QString YbNetReqSNS::appKeyV2()
{
    return zq_fileConfigWeiboAppKeyV2(weiboSection()).toString();
}

QString YbNetReqSNS::appSecretV2()
{
    return zq_fileConfigWeiboAppSecretV2(weiboSection()).toString();
}

QString YbNetReqSNS::cloud_Id()
{
    return zq_fileConfigProductCloudID(ZqBaseFileConfigManager::shareManager().productConfigAttributes()).toString();
}

QString YbNetReqSNS::session()
{
    return YbNetReqKiv::session();
}

std::uint64_t YbNetReqSNS::loginUserID()
{
    return CurUserInfo::instance().qwUid();
}

HTTPHeaderFields YbNetReqSNS::httpHeaderField()
{
    return {{QStringLiteral("WEIBO-API-KEY"), appKeyV2()},
            {QStringLiteral("WEIBO-API-SECRET"), appSecretV2()},
            {QStringLiteral("CLOUD-ID"), cloud_Id()},
            {QStringLiteral("WEM-SID"), session()},
            {QStringLiteral("Content-Type"), QStringLiteral("application/json")}};
}

bool YbNetReqSNS::returnFromServerCorrectForV2ResponeHeader(const std::optional<HTTPResponse>& response,
                                                            const QByteArray& responseData, QString* errorMsg)
{
    const int status = response ? response->statusCode : 0;
    if (status != 200) {
        if (errorMsg)
            *errorMsg = getErrMsgFromCode(status, responseData);
        return false;
    }
    QJsonParseError parsed;
    (void)QJsonDocument::fromJson(responseData, &parsed);
    if (parsed.error != QJsonParseError::NoError) {
        if (errorMsg)
            *errorMsg = connectionErrorText();
        return false;
    }
    return true;
}

bool YbNetReqSNS::returnFromServerCorrectForV2ResponeHeader(const std::optional<HTTPResponse>& response, QString* errorMsg)
{
    if (response && response->statusCode == 200)
        return true;
    if (errorMsg)
        *errorMsg = platform::localizedString(QStringLiteral("YbCmObjKivBase_Msg_ConnentFailed"));
    return false;
}

QString YbNetReqSNS::getErrMsgFromCode(int statusCode, const QByteArray& data)
{
    QString text;
    const QJsonObject reply = QJsonDocument::fromJson(data).object();
    // "message" before "msg" when a reply holds both (JSON objects read back in key order).
    for (auto field = reply.constBegin(); field != reply.constEnd(); ++field) {
        if (field.key() == QLatin1String("message") || field.key() == QLatin1String("msg")) {
            text = field.value().toString();
            break;
        }
    }
    if (text.isEmpty())
        text = getErrMsgByCodeForV2(statusCode);
    return text.isEmpty() ? connectionErrorText() : text;
}

QString YbNetReqSNS::getErrMsgByCodeForV2(int statusCode)
{
    switch (statusCode) {
    case 500:
        return QStringLiteral("服务端错误");
    case 405:
        return QStringLiteral("请求的方法不存在 ");
    default:
        return QStringLiteral("");
    }
}

QString YbNetReqSNS::getErrorMsg(const HTTPRequestOperation* operation, const std::optional<platform::Error>& error)
{
    return YbNetReqKiv::getErrorMsg(operation, error);
}

QString YbNetReqSNS::failMsgOfHttpOperation(const HTTPRequestOperation* operation, qint64 code)
{
    return YbNetReqKiv::failMsgOfHttpOperation(operation, code);
}
