#include "chat/controller/RecentGroupChatDecorator.h"

#include "chat/controller/RecentMessages.h"
#include "chat/controller/RecentViewController.h"
#include "chat/controller/detail/RecentRows.h"

#include "group/core/GroupInfo.h"
#include "message/GroupMsg.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "uikit/UINavigationController.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Clock.h"
#include "platform/Format.h"

namespace {

// Whether the summary names the sender: a member other than the user.
bool namesSender(const GroupMsg& message)
{
    const quint64 sender = message.chatUid();
    return sender != 0 && sender != CurUserInfo::instance().qwUid();
}

// The group's row on the list as a message of the group finds it: same key and group type.
RecentInfoPtr rowOf(RecentViewController& list, const GroupMsg& message)
{
    for (const RecentInfoPtr& row : list.recentMessages()) {
        if (row->dwType == RecentInfo::GroupRow && row->groupImsType == qint32(message.wGType) && row->strUid == message.strGid)
            return row;
    }
    return nullptr;
}

// The row reset to the message the group chat ended with: read, its time, summary and type.
void resetRow(RecentViewController& list, const RecentInfoPtr& row, const GroupMsgPtr& message, const QString& detail)
{
    row->uNofityNum = 0;
    row->dwTime = message->time();
    row->strDetail = detail;
    row->groupImsType = message->wGType;
    RecentDecorator::updateMsgStatusObserver(row, message);
    sortRecentMessages(list.recentMessages());
    RecentViewController::saveInBackground(*row);
    list.reloadTable();
}

} // namespace

QString RecentGroupChatDecorator::detailForMessage(const GroupMsg& message)
{
    if (!namesSender(message))
        return message.decodeText;
    const quint64 sender = message.chatUid();
    QString label;
    if (const auto users = UserInterface::singleton()) {
        if (const DetailUserInfoPtr user = users->userInfoSyncWithUid(sender, nullptr))
            label = user->name();
    }
    if (label.isEmpty())
        label = platform::format("%llu", sender);
    return platform::format("%@：%@", label, message.decodeText);
}

void RecentGroupChatDecorator::registerNotification()
{
    observeEvents({kGroupMsgArrivedEvent}, &RecentGroupChatDecorator::onReceiveGroupMsg, Delivery::PostingThread);
    observeEvents({kResetGroupMsgEvent}, &RecentGroupChatDecorator::onReceiveResetGroupMsg);
    observeEvents({kDeleteGroupMsgEvent}, &RecentGroupChatDecorator::onReceiveDeleteGroupMsg);
    observeEvents({kGroupsDeletedEvent}, &RecentGroupChatDecorator::onReceiveDelGroups);
}

void RecentGroupChatDecorator::onReceiveGroupMsg(const UiNotification& event)
{
    const GroupMsgPtr message = recent_rows::messageOf<GroupMsg>(event.exData());
    if (!message)
        return;
    auto row = std::make_shared<RecentInfo>();
    row->strUid = message->strGid;
    row->dwType = RecentInfo::GroupRow;
    row->uNofityNum = message->notifyNum;
    row->dwTime = message->time();
    row->dwLocalTime = quint32(platform::Clock::shared().nowMSecsSinceEpoch() / 1000);
    row->strDetail = message->decodeText;
    row->groupImsType = message->wGType;
    updateMsgStatusObserver(row, message);
    recent_rows::fillAndMerge(
        weak_from_this(), row, [message](RecentInfo& filled) { filled.strDetail = detailForMessage(*message); },
        [](RecentViewController& list, const RecentInfoPtr& filled) { list.addNewRecentMessage(filled); });
}

void RecentGroupChatDecorator::onReceiveResetGroupMsg(const UiNotification& event)
{
    RecentViewController* list = controller();
    const GroupMsgPtr message = recent_rows::messageOf<GroupMsg>(event.exData());
    if (!list || !message)
        return;
    const RecentInfoPtr row = rowOf(*list, *message);
    if (!row)
        return; // a reset never makes a row
    if (!namesSender(*message)) {
        resetRow(*list, row, message, message->decodeText);
        return;
    }
    // The sender's name may take the user store or the server: looked up off the main thread,
    // written on it, and only while the list still holds the same row.
    const std::weak_ptr<RecentDecorator> weak = weak_from_this();
    dispatch_async_counted(recent_rows::rowFillQueue(), [weak, row, message] {
        const QString detail = detailForMessage(*message);
        dispatch_async_counted(platform::DispatchQueue::main(), [weak, row, message, detail] {
            const auto self = weak.lock();
            RecentViewController* list = self ? self->controller() : nullptr;
            if (list && rowOf(*list, *message) == row)
                resetRow(*list, row, message, detail);
        });
    });
}

void RecentGroupChatDecorator::onReceiveDeleteGroupMsg(const UiNotification& event)
{
    RecentViewController* list = controller();
    const GroupMsgPtr message = recent_rows::messageOf<GroupMsg>(event.exData());
    if (!list || !message)
        return;
    if (const RecentInfoPtr row = rowOf(*list, *message))
        recent_rows::dropRow(*list, row);
}

void RecentGroupChatDecorator::onReceiveDelGroups(const UiNotification& event)
{
    RecentViewController* list = controller();
    if (!list)
        return;
    for (const GroupInfoPtr& group : event.exData().value<QList<GroupInfoPtr>>()) {
        if (!group)
            continue;
        const QString gid = group->stringGid();
        const RecentInfoPtr row = list->recentInfoFor(RecentInfo::GroupRow, gid);
        if (!row)
            continue;
        recent_rows::dropRow(*list, row);
        // The group's chat, opened from this list, has nothing left to show.
        if (list->curSelectUid() == gid) {
            if (UINavigationController* navigation = list->navigationController())
                navigation->popToRootViewControllerAnimated(true);
        }
    }
}
