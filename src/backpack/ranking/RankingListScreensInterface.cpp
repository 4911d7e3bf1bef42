#include "backpack/ranking/RankingListScreensInterface.h"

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
