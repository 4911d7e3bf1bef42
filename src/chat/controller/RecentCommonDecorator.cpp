#include "chat/controller/RecentCommonDecorator.h"

#include "chat/controller/GroupChatRecentHandler.h"
#include "chat/controller/RecentViewController.h"
#include "chat/controller/detail/RecentRows.h"

#include "app_center/ApplicationCenterInteface.h"
#include "group/core/GroupInterface.h"
#include "message/ChatMsgProcess.h"
#include "message/db/GroupDao.h"
#include "message/db/MsgDao.h"
#include "message/db/SysMsgDao.h"
#include "public_service/db/PublicSrvDao.h"
#include "user/core/CurUserInfo.h"
#include "user/core/DetailUserInfo.h"
#include "user/core/UserInterface.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Bundle.h"

namespace {

// The application whose rows are the crush notices, named by the list itself.
constexpr quint32 kCrushAppId = 45;
const QString kCrushAppCode = QStringLiteral("4510");

struct MoreInfo {
    quint64 unread = 0;
    QString name;
};

quint64 countOf(int stored)
{
    return quint64(qMax(0, stored));
}

MoreInfo friendInfo(RecentInfo& row)
{
    const std::optional<quint64> peer = recent_rows::peerUid(row);
    if (!peer)
        return {};
    MoreInfo info{countOf(MsgDao::instance().getUnReadMsgCountWithUid(*peer)), {}};
    const auto users = UserInterface::singleton();
    if (const DetailUserInfoPtr user = users ? users->userInfoSyncWithUid(*peer, nullptr) : nullptr) {
        info.name = user->name();
        row.dwSysAvatar = user->dwSysAvatar;
    }
    return info;
}

MoreInfo groupInfo(RecentInfo& row)
{
    MoreInfo info{countOf(GroupDao::instance().getUnReadMsgCountWithGid(row.strUid)), {}};
    if (GroupChatRecentHandler::isHeadline(row)) {
        info.name = platform::localizedString(QStringLiteral("CurRecentList_info_Name_HeadLineMsg"));
        row.groupImsType = GroupChatRecentHandler::kHeadlineImsType;
        return info;
    }
    const auto groups = GroupInterface::singleton();
    if (const GroupInfoPtr group = groups ? groups->getGroupInfoByStrGid(row.strUid) : nullptr) {
        info.name = group->strName;
        row.groupImsType = group->groupImsType();
    }
    return info;
}

MoreInfo appInfo(const RecentInfo& row)
{
    MoreInfo info{countOf(MsgDao::instance().getUnReadAppMsgCountWithAppId(row.dwAppId, row.sAppCode)), {}};
    if (row.dwAppId == kCrushAppId && row.sAppCode == kCrushAppCode) {
        info.name = platform::localizedString(QStringLiteral("RecentListView_Notify_Crush"));
    } else if (const auto center = InterfaceFactory::factory().interfaceFor<ApplicationCenterInteface>(
                   InterfaceFactory::kApplicationCenterInteface)) {
        info.name = center->getAppName(row.dwAppId, row.sAppCode);
    }
    return info;
}

} // namespace

void RecentCommonDecorator::registerNotification()
{
    observeEvents({kNeedRefreshEvent}, &RecentCommonDecorator::onReceiveNeedRefresh);
    observeEvents({kGroupMsgSwitchChangedEvent}, &RecentCommonDecorator::onReceiveGroupStatus);
}

void RecentCommonDecorator::onReceiveNeedRefresh(const UiNotification&)
{
    if (RecentViewController* list = controller())
        list->reloadTable();
}

void RecentCommonDecorator::onReceiveGroupStatus(const UiNotification& event)
{
    RecentViewController* list = controller();
    const QString gid = event.exData().toString();
    if (!list || gid.isEmpty())
        return;
    // Only the group's row: a person or an account may have the same key.
    if (const RecentInfoPtr row = list->recentInfoFor(RecentInfo::GroupRow, gid))
        list->reloadRecentInfo(row);
}

void RecentCommonDecorator::getMoreRecentInfo(RecentInfo& row)
{
    MoreInfo info;
    switch (row.dwType) {
    case RecentInfo::FriendRow: info = friendInfo(row); break;
    case RecentInfo::GroupRow: info = groupInfo(row); break;
    case RecentInfo::PublicServiceRow:
    case RecentInfo::PublicServiceKind1Row:
        info.unread = countOf(PublicSrvDao::instance().getUnReadMsgCountWithPspid(row.strUid));
        break;
    case RecentInfo::AppRow: info = appInfo(row); break;
    case RecentInfo::SystemRow:
        info.unread = countOf(SysMsgDao::instance().getAllUnreadSysMsgCount());
        info.name = platform::localizedString(QStringLiteral("CurRecentList_info_Name_SystemMsg"));
        break;
    default: break;
    }
    row.name = info.name;
    row.uNofityNum = info.unread;
}
