#include "lottery/net/LotteryRequestNet.h"

#include "lottery/model/detail/LotteryRecordFault.h"
#include "lottery/net/LotteryCache.h"
#include "lottery/net/detail/JsonMemberOrder.h"
#include "lottery/net/detail/LotteryRequests.h"

#include "foundation/category/SafeDictionary.h"
#include "foundation/network/HTTPRequestErrors.h"
#include "foundation/network/OfficePlatformHosts.h"
#include "user/core/CurUserInfo.h"

#include "platform/Analytics.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Services.h"

using namespace Qt::StringLiterals;
using namespace lottery_net;

namespace lottery_net {

ManagerPtr currentManager()
{
    return LotteryCache::shareInstance().netManager();
}

BaseHTTPRequestOperationManager::HeaderBlock sessionHeader()
{
    return [](const HTTPHeaderFields& fields) { return CurUserInfo::instance().sessionCookieProperties(fields); };
}

void reportReplyFault(const char* operation, const QString& reason)
{
    const QString name = QString::fromLatin1(operation);
    LOG_ERROR("the lottery's %@ reply cannot be read: %@", name, reason);
    platform::Services::analytics()->reportError(
        platform::format("%@_%@_%@", lottery_model::sourceFileName(__FILE__), name, reason), name, reason);
}

bool hasNoEntries(const QVariant& reply)
{
    if (reply.typeId() == QMetaType::QVariantMap)
        return reply.toMap().isEmpty();
    if (reply.typeId() == QMetaType::QVariantList)
        return reply.toList().isEmpty();
    return !reply.isValid() || isNullObject(reply);
}

} // namespace lottery_net

namespace {

using FailureBlock = BaseHTTPRequestOperationManager::FailureBlock;
using SuccessBlock = BaseHTTPRequestOperationManager::SuccessBlock;
using HeaderBlock = BaseHTTPRequestOperationManager::HeaderBlock;

enum class Verb { Get, Post };

OperationPtr send(const char* operation, Verb verb, const QString& path, const QVariantMap& parameters,
                  SuccessBlock success, FailureBlock failure, const HeaderBlock& header = sessionHeader())
{
    const ManagerPtr manager = currentManager();
    if (!manager) {
        LOG_INFO("the lottery's %@ is not sent: nobody is logged in", operation);
        return nullptr;
    }
    const QVariant body = parameters.isEmpty() ? QVariant() : QVariant(parameters);
    if (verb == Verb::Get)
        return manager->GET(path, body, header, std::move(success), std::move(failure));
    return manager->POST(path, body, header, std::move(success), std::move(failure));
}

OperationPtr winningLogs(const char* operation, const QString& path, const QVariantMap& parameters,
                         LotteryRequestNet::WinningLogsBlock block)
{
    const auto decode = [](const OperationPtr&, const QVariant& reply) { return LotteryRequestNet::decodeWinningLogs(reply); };
    return send(operation, Verb::Get, path, parameters, readReply(operation, block, decode), failureFor(block));
}

QString mainUrl(const QString& path)
{
    return u"https://%1/%2"_s.arg(LotteryRequestManager::mainHost(), path);
}

QVariant integer(std::int64_t value)
{
    return QVariant::fromValue<qint64>(value);
}

QVariant unsignedInteger(std::uint64_t value)
{
    return QVariant::fromValue<quint64>(value);
}

} // namespace

OperationPtr LotteryRequestNet::getJackpotListWithOperationBlock(OperationBlock<std::optional<Jackpot>> block)
{
    const auto decode = [](const OperationPtr&, const QVariant& reply) { return decodeJackpot(reply); };
    return send("getJackpotList", Verb::Get, u"api/jackpot/list"_s, {}, readReply("getJackpotList", block, decode),
                failureFor(block));
}

OperationPtr LotteryRequestNet::getCountWithItemType(std::uint32_t itemType, RawBlock block)
{
    return send("getCount", Verb::Get, u"api/mission/count"_s, {{u"itemtype"_s, unsignedInteger(itemType)}},
                rawReply(block), failureFor(block));
}

OperationPtr LotteryRequestNet::lottery(std::uint64_t turnId, std::int64_t itemType,
                                        OperationBlock<std::optional<Winning>> block)
{
    const auto decode = [](const OperationPtr&, const QVariant& reply) { return decodeWinning(reply); };
    return send("lottery", Verb::Post, u"api/lottery"_s,
                {{u"turnid"_s, unsignedInteger(turnId)}, {u"itemtype"_s, integer(itemType)}},
                readReply("lottery", block, decode), failureFor(block));
}

OperationPtr LotteryRequestNet::lottery(std::uint32_t turnId, OperationBlock<std::optional<Winning>> block)
{
    return lottery(std::uint64_t(turnId), kOrdinaryTicketType, std::move(block));
}

OperationPtr LotteryRequestNet::getWinningLogWithUid(std::uint64_t uid, std::int64_t start, std::int64_t size,
                                                     std::uint32_t time, WinningLogsBlock block)
{
    QVariantMap parameters{{u"uid"_s, unsignedInteger(uid)}, {u"start"_s, integer(start)}, {u"size"_s, integer(size)}};
    if (time != 0)
        parameters.insert(u"time"_s, unsignedInteger(time));
    return winningLogs("getWinningLog", u"api/log/user"_s, parameters, std::move(block));
}

OperationPtr LotteryRequestNet::getCurUserWinningLogWithStart(std::int64_t start, std::int64_t size, WinningLogsBlock block)
{
    return getWinningLogWithUid(CurUserInfo::instance().getCurUid(), start, size, 0, std::move(block));
}

OperationPtr LotteryRequestNet::getWinningLogWithRank(std::uint32_t rank, std::uint32_t start, std::uint32_t size,
                                                      WinningLogsBlock block)
{
    return winningLogs("getWinningLogWithRank", u"api/log/rank"_s,
                       {{u"rank"_s, unsignedInteger(rank)}, {u"start"_s, unsignedInteger(start)}, {u"size"_s, unsignedInteger(size)}},
                       std::move(block));
}

OperationPtr LotteryRequestNet::getMarqueeWinningLogwithOperationBlock(WinningLogsBlock block)
{
    return winningLogs("getMarqueeWinningLog", u"api/log/marquee"_s, {}, std::move(block));
}

OperationPtr LotteryRequestNet::deleteWinningLog(std::uint64_t logId, RawBlock block)
{
    return send("deleteWinningLog", Verb::Post, platform::format("api/log/del?id=%llu", logId),
                {{u"id"_s, unsignedInteger(logId)}}, rawReply(block), failureFor(block));
}

OperationPtr LotteryRequestNet::getLotteryLogListwithOperationBlock(GradeGroupsBlock block)
{
    const auto decode = [](const OperationPtr& operation, const QVariant& reply) {
        return decodeGetLotteryLogList(reply, lottery_net::jsonMemberNames(operation->responseData()));
    };
    return send("getLotteryLogList", Verb::Get, u"api/log/list"_s, {},
                decodedList<QList<TLotteryLogList>>("getLotteryLogList", block, decode), failureFor(block));
}

OperationPtr LotteryRequestNet::getLotteryLogByRank(std::int64_t rank,
                                                    OperationBlock<std::optional<QList<TLotteryInfoLog>>> block)
{
    const auto decode = [](const OperationPtr&, const QVariant& reply) { return decodeGetLotteryLogByRank(reply); };
    return send("getLotteryLogByRank", Verb::Get, u"api/log/rank"_s,
                {{u"rank"_s, integer(rank)}, {u"start"_s, 0}, {u"size"_s, 100}},
                decodedList<QList<TLotteryInfoLog>>("getLotteryLogByRank", block, decode), failureFor(block));
}

OperationPtr LotteryRequestNet::getPrizeListwithOperationBlock(GradeGroupsBlock block)
{
    const auto decode = [](const OperationPtr& operation, const QVariant& reply) {
        return decodeGetPrizeList(reply, lottery_net::jsonMemberNames(operation->responseData()));
    };
    return send("getPrizeList", Verb::Get, u"api/prize/list"_s, {},
                decodedList<QList<TLotteryLogList>>("getPrizeList", block, decode), failureFor(block));
}

OperationPtr LotteryRequestNet::getLotteryListwithOperationBlock(OperationBlock<std::optional<QList<TPrize>>> block)
{
    const auto decode = [](const OperationPtr&, const QVariant& reply) { return decodeGetLotteryList(reply); };
    return send("getLotteryList", Verb::Get, mainUrl(u"lottery/list"_s), {},
                decodedList<QList<TPrize>>("getLotteryList", block, decode), failureFor(block));
}

OperationPtr LotteryRequestNet::getLotteryVerify(std::int64_t prizeId, const QString& userName, const QString& telphone,
                                                 RawBlock block)
{
    const QString id = QString::number(prizeId);
    QVariantMap parameters{{u"id"_s, id}};
    if (!userName.isEmpty())
        parameters.insert(u"username"_s, userName);
    if (!telphone.isEmpty())
        parameters.insert(u"tel"_s, telphone);
    return send("getLotteryVerify", Verb::Post, mainUrl(u"lottery/verify"_s), parameters, rawReply(block, id),
                failureFor(block));
}

OperationPtr LotteryRequestNet::getStrUrl(const QString& pathOrUrl, const QVariantMap& parameters, RawBlock block)
{
    const QUrl url(pathOrUrl);
    const HeaderBlock header = url.isRelative() || isOfficePlatformURL(url) ? sessionHeader() : HeaderBlock();
    return send("getStrUrl", Verb::Get, pathOrUrl, parameters, rawReply(block), failureFor(block), header);
}

QString LotteryRequestNet::getOneAwardImage(std::uint64_t cateId, std::int64_t unitId, std::int64_t size)
{
    if (!currentManager())
        return QString();
    return platform::format("%@/api/jackpot/img?cid=%zd&unitid=%zd&size=%zd", LotteryRequestManager::hostUrlString(),
                            cateId, unitId, size);
}

QString LotteryRequestNet::getOnePrizeImage(std::int64_t prizeId, std::int64_t unitId, std::int64_t size)
{
    if (!currentManager())
        return QString();
    return platform::format("%@/api/prize/img?pid=%zd&unitid=%zd&size=%zd", LotteryRequestManager::hostUrlString(),
                            prizeId, unitId, size);
}

QString LotteryRequestNet::getLotteryImgUrl(std::int64_t prizeId, std::int64_t)
{
    const QString url = platform::format("https://%@/lottery/img?pid=%zd", LotteryRequestManager::mainHost(), prizeId);
    LOG_INFO("LotteryImgUrl :%@", url);
    return url;
}

QString LotteryRequestNet::getLotteryImgUrl2(std::int64_t prizeId, std::int64_t unitId)
{
    return platform::format("https://%@/api/prize/img?pid=%zd&unitid=%zd", LotteryRequestManager::mainHost(), prizeId,
                            unitId);
}

QString LotteryRequestNet::errorMsg(const OperationPtr& operation, const std::optional<platform::Error>& error)
{
    const QVariant reply = operation ? operation->responseObject() : QVariant();
    if (reply.isValid() && !isNullObject(reply)) {
        if (reply.typeId() != QMetaType::QVariantMap)
            return kReplyNotDictionaryText;
        return safeObjectForKey(reply.toMap(), u"msg"_s).toString();
    }
    return requestErrorDisplayMessage(error);
}
