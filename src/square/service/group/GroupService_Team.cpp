// The team half of GroupService, over the forum SDK's team service.
#include "square/service/group/GroupService.h"
#include "square/service/group/detail/GroupServiceSupport.h"

#include "square/cache/SquareCacheManager.h"
#include "square/core/LifeSquareContract.h"

#include "forum_sdk/ForumServiceManager.h"
#include "forum_sdk/service/ForumTeamServiceProtocol.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/foundation_framework/ZqHTTPErrorManager.h"

#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "platform/NotificationCenter.h"

using namespace Qt::StringLiterals;
using group_service_detail::doneBlock;

namespace {

constexpr quint64 kTeamPageSize = 10;

std::shared_ptr<ForumTeamServiceProtocol> teamService()
{
    return ForumServiceManager::currentManager()->teamService();
}

qint64 knownTeamRole(qint64 role)
{
    return role >= TeamRoleNoFollow && role <= TeamRoleCreater ? role : TeamRoleNoFollow;
}

QString thumbnailOf(quint64 fileId)
{
    return fileId == 0 ? QString() : GroupService::downImageFromServer(platform::format("%llu", fileId));
}

ForumFailureBlock teamFailure(GroupService::FailureTextBlock failure)
{
    return [failure = std::move(failure)](const platform::Error& error) { ZqBaseService::handleErrorMessage(error, failure); };
}

GroupService::Teams convertedTeams(const ForumTeamServiceProtocol::Teams& teams)
{
    GroupService::Teams converted;
    converted.reserve(teams.size());
    for (const std::shared_ptr<ForumTeamInfo>& team : teams)
        converted.append(GroupService::teamInfoFromForumTeam(*team));
    return converted;
}

// The file id to send without a new picture: the one of the team's thumbnail address, else the
// one the record knows (never 0 for a team that has a picture).
quint64 knownAvatarFileId(const EditTeamInfo& info)
{
    const quint64 fromURL = GroupService::avatarFileIdOfURL(info.avatar);
    return fromURL != 0 ? fromURL : info.avatarId;
}

// Create and edit: on a background queue, a new picture is uploaded first and its id becomes the
// form's avatar too (without one, the file id the team already has); then `send` gets the form
// and the file id on the main queue. Nothing is sent once the service is gone, nor after a failed
// upload, which tells the caller "上传头像失败！".
void sendTeamForm(std::weak_ptr<GroupService> weak, EditTeamInfo info, std::optional<UIImage> avatar,
                  GroupService::FailureTextBlock failure, std::function<void(const EditTeamInfo& info, quint64 fileId)> send)
{
    dispatch_async_counted(platform::DispatchQueue::global(), [weak = std::move(weak), info = std::move(info),
                                                               avatar = std::move(avatar), failure = std::move(failure),
                                                               send = std::move(send)]() mutable {
        auto self = weak.lock();
        if (!self)
            return;
        quint64 fileId = 0;
        if (avatar) {
            const std::optional<QString> uploaded = self->uploadImageToServer(*avatar);
            if (!uploaded) {
                group_service_detail::failOnMain(failure, GroupService::kUploadAvatarFailed);
                return;
            }
            info.avatar = *uploaded;
            fileId = uploaded->toULongLong();
        } else {
            fileId = knownAvatarFileId(info);
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [info, fileId, send] { send(info, fileId); });
    });
}

} // namespace

std::shared_ptr<TeamInfo> GroupService::teamInfoFromForumTeam(const ForumTeamInfo& team)
{
    auto info = std::make_shared<TeamInfo>();
    info->teamId = team.teamId;
    info->name = team.name;
    info->intro = team.intro;
    info->followTotal = team.membernum;
    info->role = knownTeamRole(team.role);
    info->avatar = thumbnailOf(team.avatar);
    info->avatarId = team.avatar;
    return info;
}

std::shared_ptr<TeamDetailInfo> GroupService::teamDetailFromForumTeam(const ForumTeamDetailInfo& team)
{
    auto info = std::make_shared<TeamDetailInfo>();
    info->teamId = team.teamId;
    info->name = team.name;
    info->intro = team.intro;
    info->categorys = team.categorys.value_or(QList<std::shared_ptr<ForumCategoryInfo>>());
    info->tags = team.tags.value_or(QList<std::shared_ptr<ForumTagInfo>>());
    info->followTotal = team.membernum;
    info->role = knownTeamRole(team.role);
    info->avatar = thumbnailOf(team.avatar);
    info->avatarId = team.avatar;
    return info;
}

quint64 GroupService::avatarFileIdOfURL(const QString& url)
{
    const qsizetype fid = url.lastIndexOf(u"fid/"_s);
    const qsizetype size = url.lastIndexOf(u"/size"_s);
    if (fid < 0 || size < 0 || size < fid + 4)
        return 0;
    bool ok = false;
    const quint64 id = url.mid(fid + 4, size - fid - 4).toULongLong(&ok);
    return ok ? id : 0;
}

quint64 GroupService::getPageWithTotal(quint64 total)
{
    return getPageWithTotal(total, kTeamPageSize);
}

void GroupService::getTeamTagList(quint64 pageSize, qint64 wayType, DoneBlock success, FailureTextBlock failure)
{
    // A reload starts over from page 1, whatever the cache held.
    const quint64 count = wayType == kWayReload ? 0 : quint64(SquareCacheManager::instance().teamTagArray()->count());
    const quint64 page = (pageSize == 0 ? 0 : count / pageSize) + 1;
    teamService()->getTeamTagList(
        page, pageSize,
        [wayType, success](const QList<std::shared_ptr<ForumTagInfo>>& tags) {
            if (!success)
                return;
            SquareCacheListPtr<TagInfo> cached = SquareCacheManager::instance().teamTagArray();
            if (wayType == kWayReload)
                cached->removeAllObjects();
            for (const std::shared_ptr<ForumTagInfo>& tag : tags) {
                auto info = std::make_shared<TagInfo>();
                info->tagId = tag->tagId;
                info->name = tag->name;
                cached->addObject(info);
            }
            success();
        },
        teamFailure(std::move(failure)));
}

void GroupService::getTeamCategoryListWithBlock(ListBlock<CategoryInfo> success, FailureTextBlock failure)
{
    dispatch_async_counted(platform::DispatchQueue::global(), [success = std::move(success), failure = std::move(failure)] {
        // The SDK gathers every page on this thread.
        teamService()->getTeamCategoryList(
            1, kTeamPageSize,
            [success](const QList<std::shared_ptr<ForumCategoryInfo>>& categories) {
                QList<std::shared_ptr<CategoryInfo>> converted;
                for (const std::shared_ptr<ForumCategoryInfo>& category : categories) {
                    auto info = std::make_shared<CategoryInfo>();
                    info->name = category->name;
                    info->categoryId = category->categoryId;
                    info->intro = category->intro;
                    info->avatar = thumbnailOf(category->avatarId);
                    converted.append(info);
                }
                dispatch_async_counted(platform::DispatchQueue::main(), [success, converted] {
                    if (success)
                        success(converted);
                });
            },
            [failure](const platform::Error& error) {
                dispatch_async_counted(platform::DispatchQueue::main(), [failure, error] { handleErrorMessage(error, failure); });
            });
    });
}

void GroupService::createTeamWithInfo(EditTeamInfo info, std::optional<UIImage> avatar, DoneBlock success,
                                      FailureTextBlock failure)
{
    std::weak_ptr<GroupService> weak = std::static_pointer_cast<GroupService>(shared_from_this());
    sendTeamForm(std::move(weak), std::move(info), std::move(avatar), failure,
                   [success = std::move(success), failure](const EditTeamInfo& sent, quint64 fileId) {
                       ForumCreateTeamInfo team;
                       team.name = sent.name;
                       team.avatarId = fileId;
                       team.intro = sent.intro;
                       team.categoryIds = sent.categoryIds;
                       team.tagIds = sent.tagIds;
                       teamService()->createTeamWithInfo(team, sent.avatar, doneBlock(success), teamFailure(failure));
                   });
}

void GroupService::approCreateTeamWithTeamId(quint64 teamId, bool approvalAction, const QString& approvalInfo,
                                             DoneBlock success, FailureTextBlock failure)
{
    teamService()->approCreateTeamWithTeamId(teamId, approvalAction, approvalInfo, doneBlock(std::move(success)),
                                             teamFailure(std::move(failure)));
}

void GroupService::editTeamWithInfo(EditTeamInfo info, std::optional<UIImage> avatar, DoneBlock success,
                                    FailureTextBlock failure)
{
    std::weak_ptr<GroupService> weak = std::static_pointer_cast<GroupService>(shared_from_this());
    const bool newPicture = avatar.has_value();
    sendTeamForm(
        std::move(weak), std::move(info), std::move(avatar), failure,
        [newPicture, success = std::move(success), failure](const EditTeamInfo& sent, quint64 fileId) {
            ForumEditTeamInfo team;
            team.name = sent.name;
            team.teamId = sent.teamId;
            team.avatarId = fileId;
            team.intro = sent.intro;
            team.categoryIds = sent.categoryIds;
            team.tagIds = sent.tagIds;
            teamService()->editTeamWithInfo(
                team, sent.avatar,
                [sent, fileId, newPicture, success] {
                    if (success)
                        success();
                    if (!newPicture)
                        return;
                    const QString url = fileId != 0 ? thumbnailOf(fileId) : sent.avatar;
                    platform::NotificationCenter::defaultCenter().post(
                        LifeSquareContract::kTeamAvatarChange,
                        QVariantMap{{u"id"_s, QVariant::fromValue<qulonglong>(sent.teamId)}, {u"avatarString"_s, url}});
                },
                teamFailure(failure));
        });
}

void GroupService::getTeamWithId(quint64 teamId, std::function<void(const std::shared_ptr<TeamDetailInfo>&)> success,
                                 FailureTextBlock failure)
{
    teamService()->getTeamInfoWithId(
        teamId,
        [success, failure](const std::shared_ptr<ForumTeamDetailInfo>& team) {
            if (!team) {
                handleErrorMessage(ZqHTTPErrorManager::httpResponseDataPraseError(), failure);
                return;
            }
            if (success)
                success(teamDetailFromForumTeam(*team));
        },
        group_service_detail::describedFailure("get team with id failed %@", failure));
}

void GroupService::getHotTeamListWithPage(quint64 page, quint64 pageSize, ListBlock<TeamInfo> success,
                                          FailureTextBlock failure)
{
    teamService()->getHotTeamList(
        page, pageSize,
        [success](const ForumTeamServiceProtocol::Teams& teams) {
            if (success)
                success(convertedTeams(teams));
        },
        teamFailure(std::move(failure)));
}

void GroupService::getTeamListWithCategory(quint64 categoryId, quint64 pageSize, qint64 wayType,
                                           std::function<void(bool hasMore)> success, FailureTextBlock failure)
{
    SquareCacheListPtr<TeamInfo> cached = SquareCacheManager::instance().teamClassifyByCategoryArray();
    if (wayType == kWayReload)
        cached->removeAllObjects();
    const quint64 page = (pageSize == 0 ? 0 : quint64(cached->count()) / pageSize) + 1;
    teamService()->getTeamListWithCategory(
        categoryId, page, pageSize,
        [pageSize, success](const ForumTeamServiceProtocol::Teams& teams) {
            if (!success)
                return;
            SquareCacheManager::instance().teamClassifyByCategoryArray()->addObjectsFromArray(convertedTeams(teams));
            success(quint64(teams.size()) >= pageSize);
        },
        teamFailure(std::move(failure)));
}

std::optional<GroupService::Teams> GroupService::getMyFollowAllTeamList(ErrorSlot error)
{
    platform::Error failure;
    const std::optional<ForumTeamServiceProtocol::Teams> teams =
        teamService()->syncGetMyFollowTeamListByPage(1, kTeamPageSize, &failure);
    if (!teams) {
        *error = failure;
        return std::nullopt;
    }
    return convertedTeams(*teams);
}

std::optional<GroupService::Teams> GroupService::getMyManageAllTeamList(ErrorSlot error)
{
    platform::Error failure;
    const std::optional<ForumTeamServiceProtocol::Teams> teams =
        teamService()->syncGetMyManageTeamListByPage(1, kTeamPageSize, &failure);
    if (!teams) {
        *error = failure;
        return std::nullopt;
    }
    return convertedTeams(*teams);
}

void GroupService::followTeamWithId(quint64 teamId, DoneBlock success, FailureTextBlock failure)
{
    teamService()->followTeamWithId(teamId, doneBlock(std::move(success)), teamFailure(std::move(failure)));
}

void GroupService::cancelFollowTeamWithId(quint64 teamId, DoneBlock success, FailureTextBlock failure)
{
    teamService()->cancelFollowTeamWithId(teamId, doneBlock(std::move(success)), teamFailure(std::move(failure)));
}
