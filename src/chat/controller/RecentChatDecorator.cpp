#include "chat/controller/RecentChatDecorator.h"

#include "chat/controller/RecentMessages.h"
#include "chat/controller/RecentViewController.h"
#include "chat/controller/detail/RecentRows.h"

#include "im/service/IMService.h"
#include "im/service/handler/LoginNet.h"
#include "message/ChatMsg.h"
#include "user/net/UserNetProfile.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Clock.h"
#include "platform/Format.h"

namespace {

RecentChatDecorator::OnlineStatusSubscriber& subscriberSlot()
{
    static RecentChatDecorator::OnlineStatusSubscriber subscriber;
    return subscriber;
}

void subscribeOnlineStatus(const QStringList& uids)
{
    if (const auto& subscriber = subscriberSlot())
        subscriber(uids);
    else
        im::LoginNet::instance()->IMS_subscribeOnlineStatus(uids);
}

QString peerKey(const ChatMsg& message)
{
    return platform::format("%llu", message.friendUid);
}

// A new one-to-one row as the message makes it; it follows the message's send state and time.
RecentInfoPtr rowFor(const ChatMsgPtr& message)
{
    auto row = std::make_shared<RecentInfo>();
    row->strUid = peerKey(*message);
    row->dwType = RecentInfo::FriendRow;
    row->strDetail = message->decodeText;
    row->uNofityNum = message->notifyNum;
    row->dwTime = message->time();
    row->dwAppId = message->appId;
    row->sAppCode = message->appCode;
    row->dwLocalTime = quint32(platform::Clock::shared().nowMSecsSinceEpoch() / 1000);
    RecentDecorator::updateMsgStatusObserver(row, message);
    return row;
}

} // namespace

void RecentChatDecorator::setOnlineStatusSubscriber(OnlineStatusSubscriber subscriber)
{
    subscriberSlot() = std::move(subscriber);
}

void RecentChatDecorator::registerNotification()
{
    observeEvents({kChatMsgArrivedEvent}, &RecentChatDecorator::onReceiveChatMsg, Delivery::PostingThread);
    observeEvents({kConversationDeletedEvent}, &RecentChatDecorator::onReceiveDeleteAllMsg);
    observeEvents({kProfilesChangedEvent}, &RecentChatDecorator::onReceiveUserInfoChange);
    observeEvents({kResetChatMsgEvent}, &RecentChatDecorator::onReceiveResetChatMsg);
    observeEvents({kDeleteChatMsgEvent}, &RecentChatDecorator::onReceiveDeleteChatMsg);
    // The service changes its state on its own queue; the list is read on the main one.
    observers().addObserver({im::IMService::kStatusChangedNotification}, [this](const platform::Notification& notification) {
        if (notification.userInfo.value(QStringLiteral("new")).toUInt() != im::IMService::Online)
            return;
        dispatch_async_counted(platform::DispatchQueue::main(), [weak = weak_from_this()] {
            if (const auto self = std::static_pointer_cast<RecentChatDecorator>(weak.lock()))
                self->linkDidComeOnline();
        });
    });
}

void RecentChatDecorator::historyDataDidLoad()
{
    RecentDecorator::historyDataDidLoad();
    m_historyLoaded = true;
    if (im::IMService::instance()->status() == im::IMService::Online)
        subscribeToListedPeers();
}

void RecentChatDecorator::linkDidComeOnline()
{
    if (m_historyLoaded)
        subscribeToListedPeers();
}

void RecentChatDecorator::subscribeToListedPeers()
{
    RecentViewController* list = controller();
    if (!list)
        return;
    QStringList peers;
    for (const RecentInfoPtr& row : list->recentMessages()) {
        if (row->dwType == RecentInfo::FriendRow && !row->strUid.isEmpty())
            peers.append(row->strUid);
    }
    subscribeOnlineStatus(peers);
}

void RecentChatDecorator::onReceiveChatMsg(const UiNotification& event)
{
    const ChatMsgPtr message = recent_rows::messageOf<ChatMsg>(event.exData());
    if (!message)
        return;
    recent_rows::fillAndMerge(weak_from_this(), rowFor(message), {}, [](RecentViewController& list, const RecentInfoPtr& row) {
        // A peer new to the list: its online state is wanted from now on.
        if (!list.recentInfoFor(row->dwType, row->strUid))
            subscribeOnlineStatus({row->strUid});
        list.addNewRecentMessage(row);
    });
}

void RecentChatDecorator::onReceiveDeleteAllMsg(const UiNotification& event)
{
    RecentViewController* list = controller();
    const QVariantMap detail = event.exData().toMap();
    const QVariant type = detail.value(QStringLiteral("type"));
    const QVariant key = detail.value(QStringLiteral("ex_id"));
    if (!list || !type.isValid() || type.isNull() || !key.isValid() || key.isNull())
        return;
    if (const RecentInfoPtr row = list->recentInfoFor(type.toUInt(), key.toString()))
        recent_rows::dropRow(*list, row);
}

void RecentChatDecorator::onReceiveUserInfoChange(const UiNotification& event)
{
    RecentViewController* list = controller();
    if (!list)
        return;
    bool changed = false;
    for (const UserNetProfile& profile : event.exData().value<QList<UserNetProfile>>()) {
        // Only a one-to-one row stands for a user: a group or an account may share the key.
        const RecentInfoPtr row = list->recentInfoFor(RecentInfo::FriendRow, QString::number(profile.uid));
        if (!row)
            continue;
        if (!profile.strNickName.isEmpty())
            row->name = profile.strNickName;
        row->dwSysAvatar = profile.dwSysAvatar;
        changed = true;
    }
    if (changed)
        list->reloadTable();
}

void RecentChatDecorator::onReceiveResetChatMsg(const UiNotification& event)
{
    RecentViewController* list = controller();
    const ChatMsgPtr message = recent_rows::messageOf<ChatMsg>(event.exData());
    if (!list || !message)
        return;
    const RecentInfoPtr row = list->recentInfoFor(RecentInfo::FriendRow, peerKey(*message));
    if (!row)
        return; // a reset never makes a row
    row->uNofityNum = 0;
    row->strDetail = message->decodeText;
    row->dwTime = message->time();
    row->dwAppId = message->appId;
    row->sAppCode = message->appCode;
    updateMsgStatusObserver(row, message);
    sortRecentMessages(list->recentMessages());
    RecentViewController::saveInBackground(*row);
    list->reloadTable();
}

void RecentChatDecorator::onReceiveDeleteChatMsg(const UiNotification& event)
{
    RecentViewController* list = controller();
    const ChatMsgPtr message = recent_rows::messageOf<ChatMsg>(event.exData());
    if (!list || !message)
        return;
    if (const RecentInfoPtr row = list->recentInfoFor(RecentInfo::FriendRow, peerKey(*message)))
        recent_rows::dropRow(*list, row);
}
