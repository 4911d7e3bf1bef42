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

#include <algorithm>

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
    takeArrivals(arrivalsOf(*packet));
}

void AppMsgNet::onMessagesArrived(const QList<IMReceivedPacketPtr>& packets)
{
    // A run is of one command, so its messages are all of one source.
    Arrivals run;
    for (const IMReceivedPacketPtr& packet : packets) {
        Arrivals taken = arrivalsOf(*packet);
        if (taken.messages.isEmpty())
            continue;
        if (!run.messages.isEmpty() && taken.source != run.source) {
            takeArrivals(run);
            run.messages.clear();
        }
        run.source = taken.source;
        run.messages.append(taken.messages);
    }
    takeArrivals(run);
}

AppMsgNet::Arrivals AppMsgNet::arrivalsOf(const IMReceivedPacket& packet)
{
    switch (packet.header.wCmd) {
    case KQ_GROUP_CMD_N2C_MSG:
    case KQ_GROUP_CMD_N2C_PRIVMSG:
        if (const auto* messages = dynamic_cast<const IMGroupN2CMsg*>(&packet))
            return arrivalsOfGroupMsg(*messages);
        return {};
    case KQ_SRV_MSG:
        if (const auto* message = dynamic_cast<const IMSrvMsg*>(&packet); message) {
            if (ChatMsgPtr taken = messageOfSrvMsg(*message))
                return {{taken}, Source::Server};
        }
        return {};
    case KQ_MULTPOINT_OWN_MSG:
        if (const auto* message = dynamic_cast<const IMMultpointOwnMsg*>(&packet); message) {
            if (ChatMsgPtr taken = messageOfMultpointOwnMsg(*message))
                return {{taken}, Source::OwnCopy};
        }
        return {};
    default: return {};
    }
}

// --- Receiving ---

void AppMsgNet::onReceiveSrvMsg_(const IMSrvMsg& packet)
{
    if (ChatMsgPtr message = messageOfSrvMsg(packet))
        takeArrivals({{message}, Source::Server});
}

void AppMsgNet::onReceiveMultpointOwnMsg(const IMMultpointOwnMsg& packet)
{
    if (ChatMsgPtr message = messageOfMultpointOwnMsg(packet))
        takeArrivals({{message}, Source::OwnCopy});
}

void AppMsgNet::onRecvGroupMsg_(const IMGroupN2CMsg& packet)
{
    takeArrivals(arrivalsOfGroupMsg(packet));
}

ChatMsgPtr AppMsgNet::messageOfSrvMsg(const IMSrvMsg& packet)
{
    quint8 type = packet.msg_type;
    if (type == kOtherAppMsgType)
        type = kJsonAppMsgType;
    if (type != kJsonAppMsgType && type != kXmlAppMsgType)
        return nullptr;
    const QString content = packet.msg_content.value_or(QString());
    const AppMsgPtr parsed = type == kXmlAppMsgType ? AppMsg::parseAppMsgFromChatXMLMsg(content)
                                                    : AppMsg::parseAppMsgFromChatMsg(content);
    if (!parsed)
        return nullptr;
    if (isIgnoredApp(parsed->dwAppId, parsed->sAppCode))
        return nullptr;
    if (announcedOnly(parsed->dwAppId, parsed->sAppCode, content))
        return nullptr;

    // A message a user sent through an application is an ordinary chat message from that user.
    quint32 storedType = type;
    QString text = content;
    if (packet.sender_uid != 0) {
        storedType = kPlainChatType;
        if (!parsed->sMsgBody.isEmpty())
            text = ChatMsgProcess::decodeAppMsg(parsed->sMsgBody);
    }
    if (text.isEmpty())
        return nullptr;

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
    return message;
}

ChatMsgPtr AppMsgNet::messageOfMultpointOwnMsg(const IMMultpointOwnMsg& packet)
{
    if (packet.msg_type != kJsonAppMsgType && packet.msg_type != kOtherAppMsgType)
        return nullptr;
    const QString content = packet.msg_content.value_or(QString());
    const AppMsgPtr parsed = AppMsg::parseAppMsgFromChatMsg(content);
    const auto [appId, appCode] = appOfJsonBody(parsed);
    if (announcedOnly(appId, appCode, content))
        return nullptr;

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
    return message;
}

AppMsgNet::Arrivals AppMsgNet::arrivalsOfGroupMsg(const IMGroupN2CMsg& packet)
{
    Arrivals arrivals{.messages = {}, .source = Source::Group};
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
        arrivals.messages.append(message);
    }
    return arrivals;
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

void AppMsgNet::takeArrivals(const Arrivals& arrivals)
{
    using Outcome = MsgDao::NewMsgOutcome;
    if (arrivals.messages.isEmpty())
        return;
    // One write of the file for the whole fetch; a copy already stored is left as it is.
    const MsgDao::CopyCheck check = arrivals.source == Source::Group ? MsgDao::CopyCheck::ByContent : MsgDao::CopyCheck::ByIds;
    std::optional<QList<Outcome>> outcomes = MsgDao::instance().saveNewChatMsgs(arrivals.messages, check);
    if (!outcomes) {
        // The fetch's transaction failed as a whole: each message is stored by itself, as a live
        // one is, so that a message the store refuses costs no other.
        outcomes.emplace();
        for (const ChatMsgPtr& message : arrivals.messages)
            outcomes->append(storeIfNew(message, check));
    }
    QList<ChatMsgPtr> stored;
    for (qsizetype i = 0; i < arrivals.messages.size(); ++i) {
        const ChatMsgPtr& message = arrivals.messages.at(i);
        if (outcomes->at(i) == Outcome::Stored)
            stored.append(message);
        else if (outcomes->at(i) == Outcome::NotWritten)
            LOG_ERROR("application message %llu of %u not stored", message->ackId != 0 ? message->ackId : message->omsId,
                      message->appId);
    }
    const auto isNewFansNotice = [&arrivals](const ChatMsgPtr& message) {
        return arrivals.source == Source::Server && message->appId == kNewFansAppId && message->appCode == kNewFansAppCode;
    };
    // One alert for the messages stored together: the sound manager lets one through every 2 s
    // anyway, and each costs a hop to the main thread. New-follower notices make none.
    const bool alerts = !std::all_of(stored.cbegin(), stored.cend(), isNewFansNotice);
    if (alerts && (arrivals.source == Source::Group || !IMService::instance()->isBackgroundNow()))
        SoundMgr::instance().playAppMsgSoundAndVibrate();
    for (const ChatMsgPtr& message : std::as_const(stored)) {
        if (isNewFansNotice(message))
            onNewFansMsg(message);
        else
            announceStored(message);
    }
}

MsgDao::NewMsgOutcome AppMsgNet::storeIfNew(const ChatMsgPtr& message, MsgDao::CopyCheck check)
{
    MsgDao& store = MsgDao::instance();
    // A copy already stored is left as it is: writing this one would only overwrite its row.
    if (check == MsgDao::CopyCheck::ByContent ? store.isChatMsgExist(*message) : store.isChatMsgExistByAckId(*message))
        return MsgDao::NewMsgOutcome::CopyFound;
    return store.saveChatMsg(message) ? MsgDao::NewMsgOutcome::Stored : MsgDao::NewMsgOutcome::NotWritten;
}

void AppMsgNet::announceStored(const ChatMsgPtr& message)
{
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
            // Notices stored after this one (later in the same fetch) are not withdrawn by it.
            if (row->dbId > message->dbId)
                continue;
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
