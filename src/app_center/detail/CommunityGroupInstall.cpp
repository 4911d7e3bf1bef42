#include "app_center/detail/CommunityGroupInstall.h"

#include "group/db/GroupInfoDao.h"
#include "group/net/GroupInfoMsgNet.h"

#include "user/core/CurUserInfo.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

namespace app_center {

namespace {

// A community's group chat is an ordinary group on the IM link.
constexpr qint32 kCommunityGroupType = 0;

} // namespace

void installCommunityGroup(const GroupInfoPtr& group)
{
    if (!group)
        return;
    if (!GroupInfoDao::instance().saveGroupInfo(group))
        LOG_ERROR("community group %@ not stored", group->stringGid());
    dispatch_async_counted(platform::DispatchQueue::main(), [gid = group->stringGid()] {
        CurUserInfo::instance().setIsRecvGroupMsg(true, gid);
        CurUserInfo::instance().saveAsUserConfig();
    });
    GroupInfoMsgNet::instance()->loginGroup(QString::number(group->dwGid), kCommunityGroupType);

    UiNotification notification;
    notification.setDwTypeCode(GroupInfoMsgNet::notificationTypeCodeWithGroupType(kCommunityGroupType));
    notification.setDwStatusCode(200);
    notification.setExData(QVariant::fromValue(GroupInfoDao::instance().getGroupListByDispType(
        GroupInfo::groupImsTypeToDispType(kCommunityGroupType))));
    notification.postNotification();
}

} // namespace app_center
