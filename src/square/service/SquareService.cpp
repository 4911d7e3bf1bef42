#include "square/service/SquareService.h"

#include "square/core/SquareNetRequest.h"
#include "square/db/SquareDao.h"
#include "square/net/SquareIndexRequest.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "secondary/core/UnicomFlowBagNetRequest.h"
#include "shell/image/ImageSaveNetRequest.h"
#include "user/core/CurUserInfo.h"

#include "platform/DispatchQueue.h"

namespace {

constexpr qint64 kBannerImageSize = 480;
constexpr qint64 kTeamAvatarSize = 160;

// Stores the record on a background queue, in the database of the user it was fetched for. The
// block is counted, so a logout waits for it before the next user's databases open.
void saveInBackground(const std::shared_ptr<SquareInfo>& info, const std::shared_ptr<DbQueue>& queue)
{
    if (!info || !queue)
        return;
    dispatch_async_counted(platform::DispatchQueue::global(), [info, queue] { (void)SquareDao::saveSquareInfo(info, queue); });
}

} // namespace

void SquareService::getSquareInfoFromLocalWithSuccussBlock(SquareInfoBlock success, FailureTextBlock /*failure*/)
{
    std::weak_ptr<ZqBaseService> weak = weak_from_this();
    const std::shared_ptr<DbQueue> queue = SquareDao::snsDatabaseQueue();
    dispatch_async_counted(platform::DispatchQueue::global(), [weak, queue, success = std::move(success)]() mutable {
        std::shared_ptr<SquareInfo> info = queue ? SquareDao::getSquareInfo(queue) : nullptr;
        dispatch_async_counted(platform::DispatchQueue::main(), [weak, info, success = std::move(success)] {
            if (weak.lock() && success)
                success(info);
        });
    });
}

void SquareService::getSquareInfoWithSuccussBlock(SquareInfoBlock success, FailureTextBlock failure)
{
    std::weak_ptr<ZqBaseService> weak = weak_from_this();
    auto operation = square_net::netReqSquareIndexWithSuccessBlock(
        [weak, success](const std::shared_ptr<NetSquareInfo>& reply) {
            auto self = std::static_pointer_cast<SquareService>(weak.lock());
            if (!self || !reply)
                return;
            self->appendCampaignBannerAndDeliver(squareInfoFromNetSquareInfo(*reply), success);
        },
        [weak, failure](const platform::Error& error) {
            if (weak.lock())
                handleErrorMessage(error, failure);
        });
    if (operation)
        addNetRequestOperation(operation);
}

void SquareService::appendCampaignBannerAndDeliver(const std::shared_ptr<SquareInfo>& info, SquareInfoBlock success)
{
    std::weak_ptr<ZqBaseService> weak = weak_from_this();
    // The record goes to the database of the user it was fetched for, even when the answer comes
    // after a logout.
    const std::shared_ptr<DbQueue> queue = SquareDao::snsDatabaseQueue();
    const auto deliver = [weak, info, queue, success](bool withDataBundleBanner) {
        if (!weak.lock())
            return;
        if (withDataBundleBanner) {
            auto banner = std::make_shared<BannerInfo>();
            banner->avatar = kDataBundleBannerImage;
            banner->scopeType = BannerInfo::ScopeTypeDataBundle;
            banner->scopeId = 0;
            banner->name = kDataBundleBannerName;
            info->banners.append(banner);
        }
        if (success)
            success(info);
        saveInBackground(info, queue);
    };
    auto campaign = UnicomFlowBagNetRequest::netRequestJudgeThisUnitIsOpenGetWOFlowBagWithUnitID(
        CurUserInfo::instance().dwUnitId(), [deliver](bool isOpen) { deliver(isOpen); },
        [deliver](const QString& /*message*/) { deliver(false); });
    if (campaign)
        addNetRequestOperation(campaign);
    else
        deliver(false);
}

std::shared_ptr<SquareInfo> SquareService::squareInfoFromNetSquareInfo(const NetSquareInfo& reply)
{
    for (const auto& banner : reply.banners) {
        // A welcome banner names one of the application's pictures, not a key on the image server.
        if (!banner || banner->avatar.isEmpty() || banner->scopeType == BannerInfo::ScopeTypeWelcome)
            continue;
        banner->avatar = banner->scopeType == BannerInfo::ScopeTypeCommunity
                             ? SquareNetRequest::getCommunityAvatarWithFkey(banner->avatar, banner->scopeId)
                             : ImageSaveNetRequest::thumbImageFullURLWithFileId(banner->avatar, kBannerImageSize);
    }
    for (const auto& community : reply.communities) {
        if (community && !community->avatar.isEmpty())
            community->avatar = SquareNetRequest::getCommunityAvatarWithFkey(community->avatar, community->communityId);
    }
    auto info = std::make_shared<SquareInfo>();
    info->communities = reply.communities;
    for (const auto& team : reply.squareTeams) {
        if (!team)
            continue;
        auto record = std::make_shared<TeamInfo>();
        record->name = team->name;
        record->intro = team->intro;
        record->followTotal = team->membernum;
        record->teamId = team->teamId;
        record->role = team->role == TeamRoleManager || team->role == TeamRoleCreater ? team->role : TeamRoleNoFollow;
        if (team->avatar != 0)
            record->avatar = ImageSaveNetRequest::thumbImageFullURLWithFileId(QString::number(team->avatar), kTeamAvatarSize);
        info->teams << record;
    }
    for (const auto& post : reply.hotPosts) {
        if (post)
            info->posts << HotPost::initWithForumPost(*post);
    }
    info->banners = reply.banners;
    return info;
}
