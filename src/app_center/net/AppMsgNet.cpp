// The application-message receiver: the four commands, the notify-only announcement, the store
// and the alert with events 1903 and 1905.
#include "app_center/net/AppMsgNet.h"
#include "app_center/net/AppWhite_BlackList.h"

#include "im/model/IMGroupContents.h"
#include "im/net/IMCommand.h"
#include "im/service/IMService.h"

#include "im/module/MsgNet.h"

#include "message/AppMsg.h"
#include "message/ChatMsgProcess.h"
#include "message/content/MessageContentNewFans.h"
#include "message/db/MsgDao.h"
#include "message/db/UserTableAccess.h"
#include "message/sound/SoundMgr.h"

#include "user/core/CurUserInfo.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/Log.h"
#include "platform/NotificationCenter.h"

using namespace im;

namespace {

constexpr quint8 kJsonAppMsgType = 100;
constexpr quint8 kXmlAppMsgType = 101;
constexpr quint8 kOtherAppMsgType = 200;
constexpr quint32 kPlainChatType = 0;
// The application type of messages that are never kept (9112/"2102").
constexpr quint32 kIgnoredAppType = 17;
// The IM group type of the unit-wide group, whose messages are acknowledged by group.
constexpr quint16 kUnitGroupType = 20;

quint64 currentUid()
{
    return CurUserInfo::instance().qwUid();
}

bool isIgnoredApp(quint32 appId, const QString& appCode)
{
    if (ChatMsgProcess::appTypeFromAppid(appId, appCode) == kIgnoredAppType)
        return true;
    return appId == 9301 && appCode == u"9301";
}

// The application id and code of a JSON body; 0 and the empty code when it names none.
std::pair<quint32, QString> appOfJsonBody(const AppMsgPtr& parsed)
{
    if (!parsed)
        return {0, QStringLiteral("")};
    return {parsed->dwAppId, parsed->sAppCode};
}

} // namespace

std::shared_ptr<AppMsgNet> AppMsgNet::instance()
{
    // Kept by the IM service's subscription list for the life of the process.
    static const std::shared_ptr<AppMsgNet> handler = [] {
        std::shared_ptr<AppMsgNet> made(new AppMsgNet());
        IMService::instance()->subscribe(made, {KQ_GROUP_CMD_N2C_MSG, KQ_GROUP_CMD_N2C_PRIVMSG, KQ_MULTPOINT_OWN_MSG,
                                                KQ_SRV_MSG});
        return made;
    }();
    return handler;
}

void AppMsgNet::onMessageArrived(const IMReceivedPacketPtr& packet)
{
    switch (packet->header.wCmd) {
    case KQ_GROUP_CMD_N2C_MSG:
    case KQ_GROUP_CMD_N2C_PRIVMSG:
        if (const auto messages = std::dynamic_pointer_cast<IMGroupN2CMsg>(packet))
            onRecvGroupMsg_(*messages);
        return;
    case KQ_SRV_MSG:
        if (const auto message = std::dynamic_pointer_cast<IMSrvMsg>(packet))
            onReceiveSrvMsg_(*message);
        return;
    case KQ_MULTPOINT_OWN_MSG:
        if (const auto message = std::dynamic_pointer_cast<IMMultpointOwnMsg>(packet))
            onReceiveMultpointOwnMsg(*message);
        return;
    default: return;
    }
}

// --- Receiving ---

void AppMsgNet::onReceiveSrvMsg_(const IMSrvMsg& packet)
{
    quint8 type = packet.msg_type;
    if (type == kOtherAppMsgType)
        type = kJsonAppMsgType;
    if (type != kJsonAppMsgType && type != kXmlAppMsgType)
        return;
    const QString content = packet.msg_content.value_or(QString());
    const AppMsgPtr parsed = type == kXmlAppMsgType ? AppMsg::parseAppMsgFromChatXMLMsg(content)
                                                    : AppMsg::parseAppMsgFromChatMsg(content);
    if (!parsed)
        return;
    if (isIgnoredApp(parsed->dwAppId, parsed->sAppCode))
        return;
    if (announcedOnly(parsed->dwAppId, parsed->sAppCode, content))
        return;

    // A message a user sent through an application is an ordinary chat message from that user.
    quint32 storedType = type;
    QString text = content;
    if (packet.sender_uid != 0) {
        storedType = kPlainChatType;
        if (!parsed->sMsgBody.isEmpty())
            text = ChatMsgProcess::decodeAppMsg(parsed->sMsgBody);
    }
    if (text.isEmpty())
        return;

    auto message = std::make_shared<ChatMsg>();
    message->fromUid = packet.sender_uid;
    message->toUid = currentUid();
    message->friendUid = packet.sender_uid;
    message->setTime(packet.send_time);
    message->type = storedType;
    message->subType = 1;
    message->text = text;
    message->multiId = packet.sender_multptid;
    message->multiDesc = packet.sender_login_desc.value_or(QString());
    message->ackId = packet.ackid;
    message->omsId = packet.oms_id;
    message->isSendByMe = CommonMethods::isMySelf(message->fromUid);
    message->notifyNum = message->isSendByMe ? 0 : 1;
    message->appId = parsed->dwAppId;
    message->appCode = parsed->sAppCode;
    ChatMsgProcess::decodeMessageContent(message);

    if (!storeIfNew(message, false))
        return;
    if (message->appId == kNewFansAppId && message->appCode == kNewFansAppCode)
        return onNewFansMsg(message);
    announceStored(message, true);
}

void AppMsgNet::onReceiveMultpointOwnMsg(const IMMultpointOwnMsg& packet)
{
    if (packet.msg_type != kJsonAppMsgType && packet.msg_type != kOtherAppMsgType)
        return;
    const QString content = packet.msg_content.value_or(QString());
    const AppMsgPtr parsed = AppMsg::parseAppMsgFromChatMsg(content);
    const auto [appId, appCode] = appOfJsonBody(parsed);
    if (announcedOnly(appId, appCode, content))
        return;

    const quint64 me = currentUid();
    const ChatMsgPtr message = im::MsgNet::ownMessageFrom(packet, me);
    message->type = kJsonAppMsgType;
    message->text = content;
    if (me != 0) {
        message->type = kPlainChatType;
        if (parsed && !parsed->sMsgBody.isEmpty())
            message->text = ChatMsgProcess::decodeAppMsg(parsed->sMsgBody);
    }
    message->appId = appId;
    message->appCode = appCode;
    ChatMsgProcess::decodeMessageContent(message);

    if (storeIfNew(message, false))
        announceStored(message, true);
}

void AppMsgNet::onRecvGroupMsg_(const IMGroupN2CMsg& packet)
{
    const QString gid = packet.gKey.gid.value_or(QString());
    for (const IMGroupN2CMsgDesc& desc : packet.msgs) {
        if (desc.msg_type != kJsonAppMsgType)
            continue;
        const auto chat = std::dynamic_pointer_cast<IMGroupN2CMsgChat>(desc.content);
        const QString content = chat ? chat->content.value_or(QString()) : QString();
        if (content.isEmpty())
            continue;
        const quint64 sender = chat->sender_ptid.uid;
        if (!isPlatformSender(sender)) {
            LOG_WARN("group application message %llu of group %@ from %llu dropped: not a platform sender", desc.msg_id,
                     gid, sender);
            continue;
        }
        const auto [appId, appCode] = appOfJsonBody(AppMsg::parseAppMsgFromChatMsg(content));
        if (announcedOnly(appId, appCode, content))
            continue;

        auto message = std::make_shared<ChatMsg>();
        message->fromUid = sender;
        message->toUid = currentUid();
        message->friendUid = sender;
        message->setTime(desc.msg_time);
        message->type = kJsonAppMsgType;
        message->subType = 1;
        message->text = content;
        message->multiId = chat->sender_ptid.pointid;
        message->multiDesc = chat->sender_point_desc.value_or(QString());
        message->omsId = desc.msg_id;
        message->isSendByMe = CommonMethods::isMySelf(sender);
        message->notifyNum = message->isSendByMe ? 0 : 1;
        message->appId = appId;
        message->appCode = appCode;
        if (packet.gKey.type == kUnitGroupType) {
            // Acknowledged by group later: the group and its type travel in the point fields.
            message->multiDesc = gid;
            message->multiId = kUnitGroupType;
        }
        ChatMsgProcess::decodeMessageContent(message);
        if (storeIfNew(message, true))
            announceStored(message, false);
    }
}

bool AppMsgNet::announcedOnly(std::uint32_t appId, const QString& appCode, const QString& body)
{
    if (!AppWhite_BlackList::instance().isAppInBlackList(appId, appCode, true))
        return false;
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("%1:%2").arg(appId).arg(appCode), body);
    return true;
}

bool AppMsgNet::isPlatformSender(quint64 uid)
{
    const QVariantList senders =
        ZqBaseFileConfigManager::shareManager().localSettings().value(kPlatformSendersSetting).toList();
    for (const QVariant& sender : senders) {
        bool isNumber = false;
        if (sender.toULongLong(&isNumber) == uid && isNumber)
            return true;
    }
    return false;
}

bool AppMsgNet::storeIfNew(const ChatMsgPtr& message, bool byContent)
{
    MsgDao& store = MsgDao::instance();
    // A copy already stored is left as it is: writing this one would only overwrite its row.
    if (byContent ? store.isChatMsgExist(*message) : store.isChatMsgExistByAckId(*message))
        return false;
    const bool stored = store.saveChatMsg(message);
    if (!stored)
        LOG_ERROR("application message %llu of %u not stored", message->ackId != 0 ? message->ackId : message->omsId,
                  message->appId);
    return stored;
}

void AppMsgNet::announceStored(const ChatMsgPtr& message, bool quietInBackground)
{
    if (!quietInBackground || !IMService::instance()->isBackgroundNow())
        SoundMgr::instance().playAppMsgSoundAndVibrate();
    notifyRecentVtrlAppMsgArrived(message);
    if (message->appId == kJuniorRequestAppId && message->appCode == kJuniorRequestAppCode && !message->isSendByMe)
        UserTableAccess::postEvent(kJuniorRequestArrivedEvent, QVariant::fromValue(message));
}

void AppMsgNet::onNewFansMsg(const ChatMsgPtr& message)
{
    const auto notice = MessageContentNewFans::parserMessageContent(message);
    if (notice && notice->type == 1) {
        // A withdrawn follow: every unread withdrawal, and every notice of that follower, is
        // read (the new one included).
        MsgDao& store = MsgDao::instance();
        for (const ChatMsgPtr& row : store.getUnreadAppMsg(kNewFansAppId, kNewFansAppCode)) {
            const auto stored = MessageContentNewFans::parserMessageContent(row);
            if (stored && (stored->type == 1 || stored->fansUid == notice->fansUid))
                store.setAppMsgRead(kNewFansAppId, kNewFansAppCode, row->dbId);
        }
    }
    UserTableAccess::postEvent(kNewFansMsgArrivedEvent, QVariant::fromValue(message));
}

void AppMsgNet::notifyRecentVtrlAppMsgArrived(const ChatMsgPtr& message)
{
    UserTableAccess::postEvent(kAppMsgArrivedEvent, QVariant::fromValue(message));
}

// --- Acknowledgements ---

bool AppMsgNet::netAckAppMsgWithAppId(std::uint32_t appId, const QString& appCode)
{
    bool allSent = true;
    bool liveAcknowledged = false;
    // Newest first: the first live one covers the older ones of its sender's point.
    for (const ChatMsgPtr& row : MsgDao::instance().getUnAckAppMsgWithAppId(appId, appCode)) {
        if (row->ackId != 0 && !liveAcknowledged) {
            liveAcknowledged = true;
            allSent = MsgNet::ackAllOnlineMessage(*row) && allSent;
        }
        if (row->omsId != 0) {
            const bool sent = row->multiId == kUnitGroupType ? MsgNet::ackHeadlineMessage(*row)
                                                             : MsgNet::ackOneOfflineMessage(row->omsId);
            allSent = sent && allSent;
        }
    }
    return allSent;
}

bool AppMsgNet::AckAppMsgWithAppId(std::uint32_t appId, const QString& appCode)
{
    MsgDao& store = MsgDao::instance();
    if (!netAckAppMsgWithAppId(appId, appCode)) {
        LOG_WARN("acknowledgements of application %u not sent: its messages are marked read only", appId);
        store.setAllAppMsgRead(appId, appCode);
        return false;
    }
    return store.ackAllAppMsgWithAppId(appId, appCode, true);
}

bool AppMsgNet::AckAppMsgWithId(std::uint64_t rowId, std::uint32_t appId, const QString& appCode)
{
    MsgDao& store = MsgDao::instance();
    const ChatMsgPtr row = store.getAppMsgWithId(rowId, appId, appCode);
    // Without a row there is no sender, point or id to name.
    if (!row)
        return false;
    if (!MsgNet::ackOneOnlineMessage(*row)) {
        LOG_WARN("acknowledgement of application message %llu not sent: it is marked read only", rowId);
        store.setAppMsgRead(appId, appCode, rowId);
        return false;
    }
    return store.ackAppMsg(*row);
}
