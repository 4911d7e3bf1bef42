#include "chat/controller/RecentAppMessageDecorator.h"

#include "chat/controller/RecentViewController.h"
#include "chat/controller/detail/RecentRows.h"

#include "app_center/net/AppMsgNet.h"
#include "backpack/core/BackPackInterface.h"
#include "group/core/GroupInterface.h"
#include "message/AppMsg.h"
#include "message/ChatMsg.h"
#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"

#include <QVariantMap>

namespace {

// The application kinds that do more than count on their row.
constexpr quint32 kGiftNoticeAppType = 14;
constexpr quint32 kCommunityNoticeAppType = 25;

bool isNewFollowerNotice(const ChatMsg& message)
{
    return message.appId == AppMsgNet::kNewFansAppId && message.appCode == AppMsgNet::kNewFansAppCode;
}

// What an application's notice changes beyond its row. Posting thread.
void applyNoticeEffects(const ChatMsg& message)
{
    switch (ChatMsgProcess::appTypeFromAppid(message.appId, message.appCode)) {
    case kCommunityNoticeAppType:
        // A community approved or joined brings its chat group; the refresh leaves the IM queue
        // by itself.
        if (const auto groups = GroupInterface::singleton())
            groups->updateGroup();
        break;
    case kGiftNoticeAppType: {
        const AppMsgPtr notice = AppMsg::parseAppMsgFromChatMsg(message.text);
        const std::optional<QVariantMap> body = notice ? ChatMsgProcess::dictionaryWithAppMsg(notice->sMsgBody) : std::nullopt;
        const auto backpack = BackPackInterface::backPackInterface();
        if (body && backpack)
            backpack->setFlowerLeftNumForGiftAppMsg(*body);
        break;
    }
    default: break;
    }
}

} // namespace

void RecentAppMessageDecorator::registerNotification()
{
    observeEvents({AppMsgNet::kAppMsgArrivedEvent}, &RecentAppMessageDecorator::onReceiveAppMsg, Delivery::PostingThread);
    observeEvents({MsgDao::kAppMessagesDeletedEvent}, &RecentAppMessageDecorator::onAppMsgCleaned);
    observeEvents({kResetAppMsgEvent}, &RecentAppMessageDecorator::onReceiveResetAppMsg);
}

void RecentAppMessageDecorator::onReceiveAppMsg(const UiNotification& event)
{
    const ChatMsgPtr message = recent_rows::messageOf<ChatMsg>(event.exData());
    if (!message || isNewFollowerNotice(*message))
        return;
    // The key, one unread unless the user sent it, the trimmed text and the times.
    const RecentInfoPtr row = RecentInfo::initWithChatMsg(*message);
    row->sendStatus = 1;
    recent_rows::fillAndMerge(weak_from_this(), row, nullptr,
                              [](RecentViewController& list, const RecentInfoPtr& filled) { list.addNewRecentMessage(filled); });
    applyNoticeEffects(*message);
}

RecentInfoPtr RecentAppMessageDecorator::appRow(quint32 appId, const QString& appCode) const
{
    RecentViewController* list = controller();
    if (!list)
        return nullptr;
    for (const RecentInfoPtr& row : list->recentMessages()) {
        if (row->dwType == RecentInfo::AppRow && row->dwAppId == appId && row->sAppCode == appCode)
            return row;
    }
    return nullptr;
}

void RecentAppMessageDecorator::onAppMsgCleaned(const UiNotification& event)
{
    const QVariantMap detail = event.exData().toMap();
    bool isNumber = false;
    const quint32 appId = detail.value(QStringLiteral("appid")).toUInt(&isNumber);
    if (!isNumber)
        return;
    RecentViewController* list = controller();
    const RecentInfoPtr row = appRow(appId, detail.value(QStringLiteral("appcode")).toString());
    if (!list || !row)
        return;
    recent_rows::dropRow(*list, row);
}

void RecentAppMessageDecorator::onReceiveResetAppMsg(const UiNotification& event)
{
    RecentViewController* list = controller();
    const ChatMsgPtr message = recent_rows::messageOf<ChatMsg>(event.exData());
    if (!list || !message)
        return;
    const RecentInfoPtr row = appRow(message->appId, message->appCode);
    if (!row)
        return; // a reset never makes a row
    // Its text and time stay.
    row->uNofityNum = 0;
    list->reloadTable();
}
