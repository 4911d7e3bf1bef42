#include "backpack/core/RankingListNetRequest.h"

#include "backpack/core/RankListCache.h"
#include "backpack/core/RankingListNetManager.h"

#include "user/core/CurUserInfo.h"

#include "platform/Log.h"

namespace {

std::shared_ptr<RankingListNetManager> rankingManagerFor(const char* request)
{
    auto manager = RankListCache::shareInstance().netManager();
    if (!manager)
        LOG_INFO("ranking request %s: no request manager (no user logged in)", request);
    return manager;
}

template <typename Result>
BaseHTTPRequestOperationManager::FailureBlock rankingFailureFor(RankingListNetRequest::OperationBlock<Result> block)
{
    return [block = std::move(block)](const RankingListNetRequest::OperationPtr& operation, const platform::Error& error) {
        if (block)
            block(operation, BackpackNetRequest::errorMsg(operation.get(), error), false, Result());
    };
}

} // namespace

RankingListNetRequest::OperationPtr RankingListNetRequest::netRequestPhotoEntranceFlowerWithOperationBlock(OperationBlock<QVariant> block)
{
    const auto manager = rankingManagerFor("rankad");
    if (!manager)
        return nullptr;
    const QVariantMap session{{QStringLiteral("sid"), CurUserInfo::instance().strSid()},
                              {QStringLiteral("cuid"), QVariant::fromValue<quint64>(CurUserInfo::instance().getCurUid())}};
    auto success = [block](const RankingListNetRequest::OperationPtr& operation, const QVariant& reply) {
        if (block)
            block(operation, QString(), true, reply);
    };
    return manager->GET(QStringLiteral("/flowerc/rankad"), session, std::move(success), rankingFailureFor(block));
}

RankingListNetRequest::OperationPtr RankingListNetRequest::netRequestEntpWbRankWithRankType(std::int64_t /*rankType*/, std::int64_t deptid,
                                                                     std::int64_t gender, std::int64_t count,
                                                                     std::int64_t rankMin, std::int64_t rankMax,
                                                                     std::int64_t history,
                                                                     OperationBlock<QList<RankingListRankBean>> block)
{
    const auto manager = rankingManagerFor("userflowersrank");
    if (!manager)
        return nullptr;
    const QVariantMap body{{QStringLiteral("history"), QVariant::fromValue<qint64>(history)},
                           {QStringLiteral("deptid"), QVariant::fromValue<qint64>(deptid)},
                           {QStringLiteral("gender"), QVariant::fromValue<qint64>(gender)},
                           {QStringLiteral("count"), QVariant::fromValue<qint64>(count)},
                           {QStringLiteral("rank_min"), QVariant::fromValue<qint64>(rankMin)},
                           {QStringLiteral("rank_max"), QVariant::fromValue<qint64>(rankMax)}};
    auto success = [block](const RankingListNetRequest::OperationPtr& operation, const QVariant& reply) {
        const auto rows = RankingListRequestResultBean::decodeGetFlowerRankingList(reply);
        if (!rows)
            LOG_ERROR("userflowersrank: the reply does not decode");
        if (block)
            block(operation, rows ? QStringLiteral("") : kMalformedReplyText, rows.has_value(), rows.value_or(QList<RankingListRankBean>()));
    };
    return manager->POST(BackpackNetRequest::sessionPath(QStringLiteral("/flowerc/userflowersrank")), body, std::move(success),
                         rankingFailureFor(block));
}
