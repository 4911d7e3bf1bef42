#include "square/service/group/GroupService.h"

#include "square/service/ServiceSendImageManager.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "shell/image/ImageSaveNetRequest.h"

#include "platform/DispatchQueue.h"

namespace {

constexpr qint64 kGroupThumbnailSize = 160;

} // namespace

std::optional<QString> GroupService::uploadImageToServer(const UIImage& image)
{
    std::optional<platform::Error> error;
    return ServiceSendImageManager::imageDataSendSynchronous(image, &error);
}

std::optional<QString> GroupService::uploadCommunityImageToServer(const UIImage& image, quint64 communityId)
{
    std::optional<platform::Error> error;
    return ServiceSendImageManager::communityAvatarImageDataSendSynchronous(image, communityId, &error);
}

QString GroupService::downImageFromServer(const QString& fileId)
{
    return ImageSaveNetRequest::thumbImageFullURLWithFileId(fileId, kGroupThumbnailSize);
}

void GroupService::getMyManageAllGroupWithBlock(GroupsBlock success, FailureTextBlock failure)
{
    combinedLoad(true, std::move(success), std::move(failure));
}

void GroupService::getAllGroupWithBlock(GroupsBlock success, FailureTextBlock failure)
{
    combinedLoad(false, std::move(success), std::move(failure));
}

void GroupService::combinedLoad(bool managed, GroupsBlock success, FailureTextBlock failure)
{
    // The step holds the service until it has finished: its synchronous requests are not among
    // the cancellable ones.
    auto self = std::static_pointer_cast<GroupService>(shared_from_this());
    dispatch_async_counted(platform::DispatchQueue::global(), [self, managed, success = std::move(success),
                                                               failure = std::move(failure)]() mutable {
        std::optional<platform::Error> error;
        const std::optional<Communities> communities =
            managed ? self->getMyManageAllCommunityList(&error) : self->getMyJoinedCommunityList(&error);
        if (!communities) {
            handleErrorMessage(error, std::move(failure));
            return;
        }
        const std::optional<Teams> teams = managed ? self->getMyManageAllTeamList(&error) : self->getMyFollowAllTeamList(&error);
        // A failed team list is no empty one: only the failure is told.
        if (!teams) {
            handleErrorMessage(error, std::move(failure));
            return;
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [success = std::move(success), communities, teams] {
            if (success)
                success(*communities, *teams);
        });
    });
}
