#include "backpack/core/RankingListInterface.h"

#include "backpack/core/RankListCache.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Log.h"
#include "platform/NotificationCenter.h"

#include <QVariant>

std::shared_ptr<RankingListInterface> RankingListInterface::rankingListInterface()
{
    return std::dynamic_pointer_cast<RankingListInterface>(InterfaceFactory::factory().rankingListInterface());
}

RankingListNetRequest::OperationPtr RankingListInterface::getNetReqEntpWbRankWithRankType(
    std::int64_t rankType, std::int64_t deptid, std::int64_t gender, std::int64_t count, std::int64_t rankMin,
    std::int64_t rankMax, std::int64_t history, RankingListNetRequest::OperationBlock<QList<RankingListRankBean>> block)
{
    return RankingListNetRequest::netRequestEntpWbRankWithRankType(rankType, deptid, gender, count, rankMin, rankMax, history,
                                                                   std::move(block));
}

UIViewController* RankingListInterface::createRankingListHomeWithRankType(std::int64_t rankType,
                                                                           const RankingListMainParamsBean&,
                                                                           const YbQXPhotoWallFilterCondition&)
{
    LOG_INFO("ranking home of rank type %@: the ranking screens are not part of this build", rankType);
    return nullptr;
}

void RankingListInterface::postSecrectLoveNotificationWithUid(std::uint64_t uid)
{
    if (uid == 0)
        return;
    platform::NotificationCenter::defaultCenter().post(kSecretLoveAddedNotification,
                                                       QVariant::fromValue<quint64>(uid));
}

void RankingListInterface::handleNotifyDidLogin()
{
    RankListCache::shareInstance().createNetRequestmanager();
}

void RankingListInterface::handleNotifyDidLogout()
{
    RankListCache::shareInstance().deleteNetRequestmanager();
}
