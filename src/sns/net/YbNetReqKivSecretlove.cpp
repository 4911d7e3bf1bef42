#include "sns/net/YbNetReqKivSecretlove.h"

#include "sns/model/YbQXPeopleSecretLove.h"
#include "sns/net/detail/OfficePlatformCalls.h"
#include "sns/net/detail/RequestFamily.h"

#include "backpack/core/RankingListInterface.h"
#include "backpack/core/RankingListRequestResultBean.h"

#include "foundation/category/ReplyLists.h"
#include "foundation/category/SafeDictionary.h"
#include "foundation/network/YbNetReqKiv.h"

#include "platform/Bundle.h"

using namespace sns_net;

namespace {

constexpr const char* kSecretloveFile = "YbNetReqKivSecretlove.cpp";

// A secret love of the session, by its "uid".
const reply_lists::RecordRule kLoverEntry{{QStringLiteral("uid")}};

ManagerSlot& secretloveManagerSlot()
{
    static ManagerSlot slot;
    return slot;
}

const QStringList& secretloveCookies()
{
    static const QStringList names{QStringLiteral("KIVSID"), QStringLiteral("PHPSESSID")};
    return names;
}

using EnvelopeHandler = std::function<void(const YbNetReqKivSecretlove::Operation& operation, const QVariantMap& reply)>;

// A POST of the service: the reply check, then the envelope's code; the handler gets a reply
// of code 200.
YbNetReqKivSecretlove::Operation secretlovePost(const QString& path, const QVariant& body, const SNSOperationBlock& block,
                                      EnvelopeHandler handler)
{
    return officeCall(*YbNetReqKivSecretlove::getSnsSecretloveManager(), QStringLiteral("POST"), path, body, secretloveCookies(), block,
                      [block, handler = std::move(handler)](const YbNetReqKivSecretlove::Operation& operation,
                                                            const QVariant& reply) {
                          QString problem;
                          if (!YbNetReqKiv::returnFromServerCorrectForResponeHeader(operation->response(),
                                                                                   operation->responseData(), &problem)) {
                              answer(block, operation, problem, false);
                              return;
                          }
                          const QVariantMap envelope = reply.toMap();
                          if (envelope.value(QStringLiteral("code")).toLongLong() != 200) {
                              answer(block, operation, envelope.value(QStringLiteral("msg")).toString(), false);
                              return;
                          }
                          handler(operation, envelope);
                      });
}

} // namespace

YbNetReqKivSecretlove::Operation YbNetReqKivSecretlove::netReqKivSecretLoveRelation(bool add, std::uint64_t uid,
                                                                                   SNSOperationBlock block)
{
    const QString path = add ? QStringLiteral("api/secretlove/addlover") : QStringLiteral("api/secretlove/dellover");
    return secretlovePost(path, QVariantMap{{QStringLiteral("loveruid"), QVariant::fromValue<quint64>(uid)}}, block,
                [add, uid, block](const Operation& operation, const QVariantMap& reply) {
                    if (!reply.contains(QStringLiteral("result"))) {
                        answer(block, operation,
                               platform::localizedString(QStringLiteral("YbQXCmObjAlbGetUploadStart_Msg_UnknowError")), false);
                        return;
                    }
                    answer(block, operation, QStringLiteral(""), true);
                    if (add)
                        RankingListInterface::postSecrectLoveNotificationWithUid(uid);
                });
}

YbNetReqKivSecretlove::Operation YbNetReqKivSecretlove::netReqKivMySecretLoveDestWithOperationBlock(SNSOperationBlock block)
{
    return secretlovePost(QStringLiteral("api/secretlove/myloverinfo"), QVariant(), block,
                [block](const Operation& operation, const QVariantMap& reply) {
                    const QVariantMap result = reply.value(QStringLiteral("result")).toMap();
                    // A reply without "info" (or with a null one) has no lovers; an "info" of
                    // another kind does not read.
                    const QVariant info = result.value(QStringLiteral("info"));
                    QString fault;
                    const std::optional<QList<QVariantMap>> objects =
                        info.isValid() && !isNullObject(info) ? reply_lists::objectsOf(info, kLoverEntry, &fault) : QList<QVariantMap>();
                    if (!objects) {
                        reportBuildingFault(kSecretloveFile, "netReqKivMySecretLoveDestWithOperationBlock", fault);
                        answer(block, operation, QStringLiteral(""), false);
                        return;
                    }
                    QList<YbQXPeopleSecretLovePtr> loves;
                    for (const QVariantMap& object : *objects)
                        loves.append(YbQXPeopleSecretLove::instanceFromJsonOfDictInfo(object));
                    const qint64 quota = result.value(QStringLiteral("quota")).toLongLong();
                    answer(block, operation, QStringLiteral(""), true, QVariantList{quota, QVariant::fromValue(loves)});
                });
}

YbNetReqKivSecretlove::Operation YbNetReqKivSecretlove::netReqKivMySecretLoveSourceWithOperationBlock(SNSOperationBlock block)
{
    return secretlovePost(QStringLiteral("api/secretlove/lovemeinfo"), QVariant(), block,
                [block](const Operation& operation, const QVariantMap& reply) {
                    const qint64 total = reply.value(QStringLiteral("result")).toMap().value(QStringLiteral("total")).toLongLong();
                    answer(block, operation, QStringLiteral(""), true, total);
                });
}

YbNetReqKivSecretlove::Operation YbNetReqKivSecretlove::netReqKivRankSecretLoveWithDeptid(
    std::uint64_t deptid, std::int64_t gender, std::int64_t count, std::int64_t rankMin, std::int64_t rankMax, bool history,
    SNSOperationBlock block)
{
    const QVariantMap body{{QStringLiteral("history"), history ? 1 : 0},
                           {QStringLiteral("deptid"), QVariant::fromValue<quint64>(deptid)},
                           {QStringLiteral("gender"), QVariant::fromValue<qint64>(gender)},
                           {QStringLiteral("count"), QVariant::fromValue<qint64>(count)},
                           {QStringLiteral("rank_min"), QVariant::fromValue<qint64>(rankMin)},
                           {QStringLiteral("rank_max"), QVariant::fromValue<qint64>(rankMax)}};
    return secretlovePost(QStringLiteral("api/secretlove/rank"), body, block, [block](const Operation& operation, const QVariantMap& reply) {
        answer(block, operation, QStringLiteral(""), true,
               QVariant::fromValue(
                   RankingListRequestResultBean::decodeGetSecretLoveRankingList(reply.value(QStringLiteral("result")))));
    });
}

YbNetReqKivSecretlove::Operation YbNetReqKivSecretlove::netReqKivPhotoEntranceSecretWithOperationBlock(SNSOperationBlock block)
{
    return secretlovePost(QStringLiteral("api/secretlove/rankad"), QVariant(), block,
                [block](const Operation& operation, const QVariantMap& reply) {
                    answer(block, operation, QStringLiteral(""), true, reply);
                });
}

std::shared_ptr<BaseHTTPRequestOperationManager> YbNetReqKivSecretlove::getSnsSecretloveManager()
{
    return secretloveManagerSlot().get([] { return officePlatformManager(QStringLiteral("portal")); });
}

void YbNetReqKivSecretlove::deleteSnsSecretloveManager()
{
    secretloveManagerSlot().drop();
}
