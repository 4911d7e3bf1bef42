#include "backpack/ranking/RankingListScreensInterface.h"

#include "backpack/ranking/RankingListHomeViewController.h"

#include "shell/core/InterfaceFactory.h"
#include "user/model/DetailUserInfoUrls.h"

void RankingListScreensInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kRankingListInterface,
                                    [] { return std::make_shared<RankingListScreensInterface>(); });
}

QString RankingListScreensInterface::rankingListURLOfUserID(std::uint64_t uid, int avatarSpec)
{
    return DetailUserInfoUrls::getUserAvatarUrlWithUid(uid, avatarSpec, 0).toString();
}

UIViewController* RankingListScreensInterface::createRankingListHomeWithRankType(std::int64_t rankType,
                                                                                  const RankingListMainParamsBean& params,
                                                                                  const YbQXPhotoWallFilterCondition& filterCondition)
{
    auto* home = ZqBaseViewController::create<RankingListHomeViewController>();
    home->setRankType(rankType);
    home->setMainParamsBean(params);
    home->setFilterCondition(std::make_shared<YbQXPhotoWallFilterCondition>(filterCondition));
    return home;
}
