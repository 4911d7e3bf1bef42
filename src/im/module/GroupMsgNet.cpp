// The group message handler's core and send side: builders, the send step, the answers, the
// sweeps and the chat's live objects.
#include "im/module/GroupMsgNet.h"

#include "im/module/detail/SendFields.h"
#include "im/net/IMCommand.h"
#include "im/net/IMOutPacketCreateManager.h"
#include "im/service/IMService.h"

#include "message/ChatMsgProcess.h"
#include "message/ChatPasteboard.h"
#include "message/content/MessageContentMedia.h"
#include "message/db/GroupDao.h"
#include "message/net/RecordedVoice.h"

#include "group/core/GroupInfo.h"
#include "user/core/CurUserInfo.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/category/StringExt.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace im {

namespace {

using send_fields::nowSeconds;
using send_fields::voiceField;

GroupMsgPtr asGroupMsg(const MsgBasePtr& message)
{
    return std::dynamic_pointer_cast<GroupMsg>(message);
}

} // namespace

std::shared_ptr<GroupMsgNet> GroupMsgNet::instance()
{
    // Kept by the IM service's subscription list and the sender slot for the process.
    static const std::shared_ptr<GroupMsgNet> handler = [] {
        std::shared_ptr<GroupMsgNet> made(new GroupMsgNet());
        made->start();
        return made;
    }();
    return handler;
}

void GroupMsgNet::start()
{
    const auto service = IMService::instance();
    service->subscribe(shared_from_this(), {KQ_GROUP_CMD_N2C_MSG, KQ_GROUP_CMD_N2C_PRIVMSG, KQ_GROUP_CMD_C2N_SEND_MSG,
                                            KQ_GROUP_CMD_N2C_OUSIDER_MSG, KQ_GROUP_CMD_N2C_NOTIFY});
    GroupMsgSender::install(shared_from_this());
    const std::weak_ptr<GroupMsgNet> weak = weak_from_this();
    // The timer only queues the sweep; the first one runs a whole interval after launch.
    m_timer.start(platform::DispatchQueue::main(), kSweepInterval, true, [weak] {
        if (const auto self = weak.lock())
            self->handleTimer();
    });
    platform::NotificationCenter::defaultCenter().addObserver<GroupMsgNet>(
        platform::ApplicationLifecycle::kWillTerminateNotification, weak,
        [](GroupMsgNet& self, const platform::Notification&) { self.onAppTerminate(); });
}

// --- Builders ---

GroupMsgPtr GroupMsgNet::finishBuilt(const QString& gid, quint16 type, quint32 msgType, quint32 subType,
                                     const QString& msg, bool countsAsNews)
{
    auto message = std::make_shared<GroupMsg>();
    message->strGid = gid;
    message->wGType = type;
    message->type = msgType;
    message->subType = subType;
    message->isPlayed = ChatMsgProcess::isAudioMessage(subType);
    message->setTime(nowSeconds());
    message->fromUid = CurUserInfo::instance().qwUid();
    message->isSendByMe = CommonMethods::isMySelf(message->fromUid);
    message->isAck = true;
    message->isRead = true;
    message->setSendStatus(MsgBase::Sending);
    message->notifyNum = countsAsNews ? (message->isSendByMe ? 0 : 1) : 0;
    message->setChatMsg(msg, message->fromUid);
    ChatMsgProcess::decodeMessageContent(message);

    const std::weak_ptr<GroupMsgNet> weak = weak_from_this();
    dispatch_async_counted(IMService::instance()->serviceQueue(), [weak, message] {
        GroupDao::instance().addGroupMsg(message);
        if (const auto self = weak.lock())
            self->notifyRecentVtrlGroupMsgArrived(message);
    });
    return message;
}

GroupMsgPtr GroupMsgNet::makeTextMessage(const QString& gid, quint16 type, quint32 msgType, const QString& text)
{
    return finishBuilt(gid, type, msgType, 1, ChatMsgProcess::encodeMsg(text), true);
}

GroupMsgPtr GroupMsgNet::makeTextAndPicMessage(const QString& gid, quint16 type, quint32 msgType, const QString& text)
{
    const std::optional<QStringList> pasted = ChatPasteboard::pastedPictureEntries(text);
    if (!pasted)
        return makeTextMessage(gid, type, msgType, text);
    return finishBuilt(gid, type, msgType, 1, ChatMsgProcess::encodeMsgWithPastedPictures(text, *pasted), true);
}

GroupMsgPtr GroupMsgNet::makePicMessage(const QString& gid, quint16 type, quint32 msgType, const QImage& image)
{
    const std::optional<QString> key = ChatMsgProcess::writeSendingPictureFile(image);
    if (!key)
        return nullptr;
    return finishBuilt(gid, type, msgType, 1, ChatMsgProcess::encodeImg(*key), true);
}

GroupMsgPtr GroupMsgNet::makePicMessageFoward(const MessageContentPicture& picture, GroupInfo& group)
{
    if (picture.pictureKey.isEmpty())
        return nullptr;
    return finishBuilt(group.stringGid(), static_cast<quint16>(group.groupImsType()), 0, 1,
                       ChatMsgProcess::encodeImg(picture.pictureKey), false);
}

GroupMsgPtr GroupMsgNet::makeAudioMessage(const QString& gid, quint16 type, const QString& wavPath)
{
    const std::optional<RecordedVoice> recorded = RecordedVoice::place(wavPath);
    if (!recorded)
        return nullptr;
    const quint64 size = recorded->amrSize ? static_cast<quint32>(*recorded->amrSize)
                                           : static_cast<quint64>(recorded->durationMs) * 4;
    const QString voice = ChatMsgProcess::encodeAudio(recorded->key, CurUserInfo::instance().qwUid(),
                                                      static_cast<quint32>(recorded->durationMs), size);
    return finishBuilt(gid, type, 0, 5, voice, true);
}

GroupMsgPtr GroupMsgNet::makeAudioGroupMessageFoward(const MessageContentAudio& audio, GroupInfo& group)
{
    const QString voice = ChatMsgProcess::encodeAudio(audio.key, CurUserInfo::instance().qwUid(),
                                                      static_cast<quint32>(audio.duration),
                                                      static_cast<quint64>(audio.length));
    return finishBuilt(group.stringGid(), static_cast<quint16>(group.groupImsType()), 0, 5, voice, false);
}

// --- Sending ---

void GroupMsgNet::asyncSendMessage(const MsgBasePtr& message)
{
    const GroupMsgPtr group = asGroupMsg(message);
    if (!group)
        return;
    const std::weak_ptr<GroupMsgNet> weak = weak_from_this();
    dispatch_async_counted(IMService::instance()->serviceQueue(), [weak, group] {
        if (const auto self = weak.lock())
            self->_doSendMessage(group);
    });
}

void GroupMsgNet::_doSendMessage(const GroupMsgPtr& message)
{
    const auto service = IMService::instance();
    if (!CommonMethods::isNetworkAvaible(false) || CurUserInfo::instance().enumStatus() == 0)
        return processNetwrokFailed(message);

    IMOutPacketCreateManager& packets = IMOutPacketCreateManager::sharedManager();
    const QString msg = message->chatMsg().value_or(QString());
    IMOutPacket packet;
    if (ChatMsgProcess::isAudioMessage(message->subType)) {
        const QJsonDocument voice = QJsonDocument::fromJson(msg.toUtf8());
        if (!voice.isObject()) {
            // Nothing could ever answer it: it fails now rather than stay "sending".
            LOG_WARN("group voice message %llu has no voice description", message->dbId);
            return processNetwrokFailed(message);
        }
        const QJsonObject fields = voice.object();
        const QString key = fields.value(QStringLiteral("key")).toString();
        packet = packets.create_KQ_GROUP_CMD_C2N_SEND_MSG(
            message->strGid, message->wGType, blowFishString(), key + QStringLiteral(".amr"),
            voiceField(fields, QStringLiteral("length")).toULongLong(), voiceField(fields, QStringLiteral("owner")), key,
            voiceField(fields, QStringLiteral("duration")));
    } else {
        packet = packets.create_KQ_GROUP_CMD_C2N_SEND_MSG(message->strGid, message->wGType,
                                                          static_cast<quint16>(message->type), msg);
    }
    setCacheMessage(message, message->dbId);
    m_sendingCache.insert(packet.header.dwSeq, message);
    // A write refused while the link is down leaves the message to the sweep.
    service->sendIMOutPacket(packet);
}

void GroupMsgNet::onSendGroupMsg(const IMGroupC2NSendMsg& answer)
{
    const GroupMsgPtr message = asGroupMsg(m_sendingCache.take(answer.header.dwSeq));
    if (!message)
        return;
    const quint16 status = answer.header.wStatusCode;
    const quint32 msgTime = answer.msg_time;
    const quint64 msgId = answer.msg_id;
    const std::weak_ptr<GroupMsgNet> weak = weak_from_this();
    const auto service = IMService::instance();
    platform::DispatchQueue::global()->after(kAnswerApplyDelay, [weak, service, message, status, msgTime, msgId] {
        message->setSendStatus(status == kIMStatusSuccess ? MsgBase::Sent : MsgBase::Failed);
        if (msgTime != 0)
            message->setTime(msgTime);
        message->qwMsgId = msgId;
        service->serviceQueue()->async([message] { message->updateToDb(); });
        platform::DispatchQueue::global()->after(kLiveObjectKeep, [weak, message] {
            if (const auto self = weak.lock())
                self->removeCacheMessage(message->dbId);
        });
    });
}

void GroupMsgNet::processNetwrokFailed(const MsgBasePtr& message)
{
    message->setSendStatus(MsgBase::Failed);
    message->updateToDb();
}

void GroupMsgNet::handleTimer()
{
    const std::weak_ptr<GroupMsgNet> weak = weak_from_this();
    dispatch_async_counted(IMService::instance()->serviceQueue(), [weak] {
        if (const auto self = weak.lock())
            self->failSwept();
    });
}

void GroupMsgNet::failSwept()
{
    for (const MsgBasePtr& message : m_sendingCache.sweep(platform::Clock::shared().nowMSecsSinceEpoch()))
        processNetwrokFailed(message);
}

void GroupMsgNet::onAppTerminate()
{
    const std::weak_ptr<GroupMsgNet> weak = weak_from_this();
    dispatch_async_counted(IMService::instance()->serviceQueue(), [weak] {
        if (const auto self = weak.lock()) {
            for (const MsgBasePtr& message : self->m_sendingCache.waiting())
                processNetwrokFailed(message);
        }
    });
}

void GroupMsgNet::setCacheMessage(const MsgBasePtr& message, quint64 key)
{
    std::lock_guard lock(m_dbIdCacheMutex);
    m_sendingDbIdCache.insert(key, message);
}

MsgBasePtr GroupMsgNet::getCacheMessage(quint64 key) const
{
    std::lock_guard lock(m_dbIdCacheMutex);
    return m_sendingDbIdCache.value(key);
}

void GroupMsgNet::removeCacheMessage(quint64 key)
{
    std::lock_guard lock(m_dbIdCacheMutex);
    m_sendingDbIdCache.remove(key);
}

// --- Dispatch ---

void GroupMsgNet::onMessageArrived(const IMReceivedPacketPtr& packet)
{
    switch (packet->header.wCmd) {
    case KQ_GROUP_CMD_C2N_SEND_MSG:
        if (const auto answer = std::dynamic_pointer_cast<IMGroupC2NSendMsg>(packet))
            onSendGroupMsg(*answer);
        return;
    case KQ_GROUP_CMD_N2C_MSG:
    case KQ_GROUP_CMD_N2C_PRIVMSG:
        if (const auto messages = std::dynamic_pointer_cast<IMGroupN2CMsg>(packet))
            onRecvGroupMsg(*messages, packet->header.wCmd == KQ_GROUP_CMD_N2C_PRIVMSG);
        return;
    case KQ_GROUP_CMD_N2C_NOTIFY:
        if (const auto notices = std::dynamic_pointer_cast<IMGroupN2CNotify>(packet))
            onReceiveGroupNotifyMsg(notices);
        return;
    default:
        // Outsider messages are the system-message handler's.
        return;
    }
}

} // namespace im
