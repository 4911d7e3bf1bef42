// The one-to-one message handler's core and send side: builders, the send step, the answers,
// the sweeps and the chat's live objects.
#include "im/module/MsgNet.h"

#include "im/module/detail/SendFields.h"
#include "im/net/IMCommand.h"
#include "im/net/IMOutPacketCreateManager.h"
#include "im/service/IMService.h"

#include "message/ChatMsgProcess.h"
#include "message/ChatPasteboard.h"
#include "message/content/MessageContentMedia.h"
#include "message/db/MsgDao.h"
#include "message/db/UserTableAccess.h"
#include "message/net/AudioRequestNet.h"

#include "user/core/CurUserInfo.h"

#include "foundation/audio/AudioUtil.h"
#include "foundation/category/CommonMethods.h"
#include "foundation/category/StringExt.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace im {

namespace {

using send_fields::nowSeconds;
using send_fields::voiceField;

ChatMsgPtr asChatMsg(const MsgBasePtr& message)
{
    return std::dynamic_pointer_cast<ChatMsg>(message);
}

// Moves (or copies) a voice file under its key; a file already there has the same bytes (the
// key is their digest) and is replaced.
bool placeVoiceFile(const QString& from, const QString& to, bool move)
{
    if (to.isEmpty())
        return false;
    // The voice folder is made on first use.
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    QFile source(from);
    const bool done = move ? source.rename(to) : source.copy(to);
    if (!done)
        LOG_ERROR("[ERROR] [拷贝音频文件失败] from:%@ to:%@ error:%@", from, to, source.errorString());
    return done;
}

} // namespace

std::shared_ptr<MsgNet> MsgNet::instance()
{
    // Kept by the IM service's subscription list and the sender slot for the process.
    static const std::shared_ptr<MsgNet> handler = [] {
        std::shared_ptr<MsgNet> made(new MsgNet());
        made->start();
        return made;
    }();
    return handler;
}

void MsgNet::start()
{
    IMService::instance()->subscribe(shared_from_this(),
                                     {KQ_MSG, KQ_SRV_MSG, KQ_MESSAGE, KQ_MESSAGE_ARRIVE, KQ_MULTPOINT_OWN_MSG,
                                      KQ_GET_CONTACT, KQ_MULTPOINT_SUBSCRIBE_FRDS_ONLINE});
    ChatMsgSender::install(shared_from_this());
    const std::weak_ptr<MsgNet> weak = weak_from_this();
    // The timer only queues the sweep; the first one runs a whole interval after launch.
    m_timer.start(platform::DispatchQueue::main(), kSweepInterval, true, [weak] {
        if (const auto self = weak.lock())
            self->handleTimer();
    });
    platform::NotificationCenter::defaultCenter().addObserver<MsgNet>(
        platform::ApplicationLifecycle::kWillTerminateNotification, weak,
        [](MsgNet& self, const platform::Notification&) { self.onAppTerminate(); });
}

// --- Builders ---

ChatMsgPtr MsgNet::finishBuilt(quint64 toUid, quint32 type, quint32 subType, const QString& text)
{
    auto message = std::make_shared<ChatMsg>();
    message->fromUid = CurUserInfo::instance().qwUid();
    message->toUid = toUid;
    message->friendUid = toUid;
    message->setTime(nowSeconds());
    message->type = type;
    message->subType = subType;
    message->text = text;
    message->isAck = true;
    message->isRead = true;
    message->isPlayed = true;
    message->isSendByMe = true;
    message->notifyNum = 0;
    message->setSendStatus(MsgBase::Sending);
    if (type != kTypingType)
        ChatMsgProcess::decodeMessageContent(message);
    return message;
}

void MsgNet::storeBuilt(const ChatMsgPtr& message, bool counted)
{
    const std::weak_ptr<MsgNet> weak = weak_from_this();
    auto store = [weak, message] {
        MsgDao::instance().addChatMsg(message);
        if (const auto self = weak.lock())
            self->notifyRecentVtrlChatMsgArrived(message);
    };
    if (counted)
        dispatch_async_counted(IMService::instance()->serviceQueue(), std::move(store));
    else
        IMService::instance()->serviceQueue()->async(std::move(store));
}

ChatMsgPtr MsgNet::makeTextMessage(const QString& text, quint64 toUid)
{
    const ChatMsgPtr message = finishBuilt(toUid, kChatType, 1, ChatMsgProcess::encodeMsg(text));
    storeBuilt(message, true);
    return message;
}

ChatMsgPtr MsgNet::makeTextAndPicMessage(const QString& text, quint64 toUid)
{
    const std::optional<QStringList> pasted = ChatPasteboard::pastedPictureEntries(text);
    if (!pasted)
        return makeTextMessage(text, toUid);
    const ChatMsgPtr message =
        finishBuilt(toUid, kChatType, 1, ChatMsgProcess::encodeMsgWithPastedPictures(text, *pasted));
    storeBuilt(message, true);
    return message;
}

ChatMsgPtr MsgNet::makePicMessage(const QImage& image, quint64 toUid)
{
    if (CommonMethods::isMySelf(toUid))
        return nullptr;
    const std::optional<QString> key = ChatMsgProcess::writeSendingPictureFile(image);
    if (!key)
        return nullptr;
    const ChatMsgPtr message = finishBuilt(toUid, kChatType, 1, ChatMsgProcess::encodeImg(*key));
    storeBuilt(message, true);
    return message;
}

ChatMsgPtr MsgNet::makePicMessageFoward(const std::shared_ptr<MessageContentPicture>& picture, quint64 toUid)
{
    if (!picture || picture->pictureKey.isEmpty() || CommonMethods::isMySelf(toUid))
        return nullptr;
    const ChatMsgPtr message = finishBuilt(toUid, kChatType, 1, ChatMsgProcess::encodeImg(picture->pictureKey));
    storeBuilt(message, true);
    return message;
}

ChatMsgPtr MsgNet::makeAudioMessage(const QString& wavPath, quint64 toUid)
{
    const QString amrPath = wavPath + QStringLiteral(".amr");
    if (!AudioUtil::convertWav(wavPath, amrPath)) {
        LOG_ERROR("[ERROR] Wav转化成amr文件失败 wav:%@ amr:%@", wavPath, amrPath);
        return nullptr;
    }
    QFile amr(amrPath);
    if (!amr.open(QIODevice::ReadOnly)) {
        LOG_ERROR("[ERROR] Wav转化成amr文件失败 wav:%@ amr:%@", wavPath, amrPath);
        return nullptr;
    }
    const QString key = getMd5ValueFromData(amr.readAll());
    amr.close();
    AudioRequestNet& audio = AudioRequestNet::instance();
    const QString storedAmr = audio.amrFileNameByKey(key);
    if (!placeVoiceFile(amrPath, storedAmr, true))
        return nullptr;
    const QString storedWav = audio.wavFileNameByKey(key);
    if (!placeVoiceFile(wavPath, storedWav, false))
        return nullptr;
    LOG_INFO("[INFO] Gen Tm Key: %@", key);
    // Whole seconds, still in milliseconds.
    const qint64 duration = AudioUtil::wavDuration(storedWav) / 1000 * 1000;
    LOG_INFO("duration: %td", duration);
    const QFileInfo stored(storedAmr);
    const quint64 size = stored.exists() ? static_cast<quint64>(stored.size()) : 0;
    const QString voice =
        ChatMsgProcess::encodeAudio(key, CurUserInfo::instance().qwUid(), static_cast<quint32>(duration), size);
    const ChatMsgPtr message = finishBuilt(toUid, kChatType, 5, voice);
    storeBuilt(message, false);
    return message;
}

ChatMsgPtr MsgNet::makeTypingMessageWithUid(quint64 toUid)
{
    return finishBuilt(toUid, kTypingType, kTypingSubType, QString());
}

// --- Sending ---

void MsgNet::asyncSendMessage(const ChatMsgPtr& message)
{
    if (!message)
        return;
    const std::weak_ptr<MsgNet> weak = weak_from_this();
    dispatch_async_counted(IMService::instance()->serviceQueue(), [weak, message] {
        if (const auto self = weak.lock())
            self->_doSendMessage(message);
    });
}

void MsgNet::_doSendMessage(const ChatMsgPtr& message)
{
    const auto service = IMService::instance();
    if (service->status() != IMService::Online)
        return processNetwrokFailed(message);

    IMOutPacketCreateManager& packets = IMOutPacketCreateManager::sharedManager();
    IMOutPacket packet;
    if (ChatMsgProcess::isAudioMessage(message->subType)) {
        const QJsonDocument voice = QJsonDocument::fromJson(message->text.toUtf8());
        if (!voice.isObject()) {
            // Nothing could ever answer it: it fails now rather than stay "sending".
            LOG_WARN("voice message %llu has no voice description", message->dbId);
            return processNetwrokFailed(message);
        }
        const QJsonObject fields = voice.object();
        const QString key = fields.value(QStringLiteral("key")).toString();
        packet = packets.create_KQ_MESSAGE(message->toUid, blowFishString(), key + QStringLiteral(".amr"),
                                           voiceField(fields, QStringLiteral("length")).toULongLong(),
                                           voiceField(fields, QStringLiteral("owner")), key,
                                           voiceField(fields, QStringLiteral("duration")));
    } else {
        const quint8 type = message->subType == kTypingSubType ? kTypingType : kChatType;
        packet = packets.create_KQ_MSG(type, message->toUid, message->text);
    }
    setCacheMessage(message, message->dbId);
    m_sendingCache.insert(packet.header.dwSeq, message);
    // A write refused while the link is down leaves the message to the sweep.
    service->sendIMOutPacket(packet);
}

void MsgNet::onReceiveSendAnswer(quint32 seq, quint16 status, quint32 sendTime, bool removesLiveObject)
{
    const ChatMsgPtr message = asChatMsg(m_sendingCache.take(seq));
    if (!message)
        return;
    const std::weak_ptr<MsgNet> weak = weak_from_this();
    const auto service = IMService::instance();
    platform::DispatchQueue::global()->after(kAnswerApplyDelay, [weak, service, message, status, sendTime,
                                                                 removesLiveObject] {
        message->setSendStatus(status == kIMStatusSuccess ? MsgBase::Sent : MsgBase::Failed);
        // A refused message carries no server time: it keeps its own.
        if (sendTime != 0)
            message->setTime(sendTime);
        service->serviceQueue()->async([weak, message, removesLiveObject] {
            message->updateToDb();
            if (const auto self = weak.lock(); self && removesLiveObject)
                self->removeCacheMessage(message->dbId);
        });
        platform::DispatchQueue::global()->after(kLiveObjectKeep, [weak, message] {
            if (const auto self = weak.lock())
                self->removeCacheMessage(message->dbId);
        });
    });
}

void MsgNet::processNetwrokFailed(const ChatMsgPtr& message)
{
    message->setSendStatus(MsgBase::Failed);
    message->updateToDb();
}

void MsgNet::handleTimer()
{
    const std::weak_ptr<MsgNet> weak = weak_from_this();
    dispatch_async_counted(IMService::instance()->serviceQueue(), [weak] {
        if (const auto self = weak.lock())
            self->failSwept();
    });
}

void MsgNet::failSwept()
{
    for (const MsgBasePtr& message : m_sendingCache.sweep(platform::Clock::shared().nowMSecsSinceEpoch())) {
        if (const ChatMsgPtr chat = asChatMsg(message))
            processNetwrokFailed(chat);
    }
}

void MsgNet::onAppTerminate()
{
    const std::weak_ptr<MsgNet> weak = weak_from_this();
    dispatch_async_counted(IMService::instance()->serviceQueue(), [weak] {
        if (const auto self = weak.lock()) {
            for (const MsgBasePtr& message : self->m_sendingCache.waiting()) {
                if (const ChatMsgPtr chat = asChatMsg(message))
                    processNetwrokFailed(chat);
            }
        }
    });
}

void MsgNet::setCacheMessage(const ChatMsgPtr& message, quint64 key)
{
    std::lock_guard lock(m_dbIdCacheMutex);
    m_sendingDbIdCache.insert(key, message);
}

ChatMsgPtr MsgNet::getCacheMessage(quint64 key) const
{
    std::lock_guard lock(m_dbIdCacheMutex);
    return m_sendingDbIdCache.value(key);
}

void MsgNet::removeCacheMessage(quint64 key)
{
    std::lock_guard lock(m_dbIdCacheMutex);
    m_sendingDbIdCache.remove(key);
}

void MsgNet::notifyRecentVtrlChatMsgArrived(const ChatMsgPtr& message)
{
    UserTableAccess::postEvent(kChatMsgArrivedEvent, QVariant::fromValue(message));
    const auto service = IMService::instance();
    if (!message->isSendByMe && service->isBackgroundNow() && service->context()->receivesPushMessages())
        service->pushMsgInLocal(message->fromUid, message->decodeText);
}

// --- Dispatch ---

void MsgNet::onMessageArrived(const IMReceivedPacketPtr& packet)
{
    switch (packet->header.wCmd) {
    case KQ_MSG:
        if (const auto answer = std::dynamic_pointer_cast<IMMsg>(packet))
            onReceiveSendAnswer(answer->header.dwSeq, answer->header.wStatusCode, answer->send_time, true);
        return;
    case KQ_MESSAGE:
        if (const auto answer = std::dynamic_pointer_cast<IMMessage>(packet))
            onReceiveSendAnswer(answer->header.dwSeq, answer->header.wStatusCode, answer->send_time, false);
        return;
    case KQ_SRV_MSG:
        if (const auto message = std::dynamic_pointer_cast<IMSrvMsg>(packet))
            onReceiveSrvMsg(*message);
        return;
    case KQ_MULTPOINT_OWN_MSG:
        if (const auto message = std::dynamic_pointer_cast<IMMultpointOwnMsg>(packet))
            onReceiveMultpointOwnMsg(*message);
        return;
    case KQ_MESSAGE_ARRIVE:
        if (const auto message = std::dynamic_pointer_cast<IMMessageArrive>(packet))
            onReceiveMessageArrive(*message);
        return;
    case KQ_GET_CONTACT:
        if (const auto contacts = std::dynamic_pointer_cast<IMContact>(packet))
            onReceiveConcact(*contacts);
        return;
    default:
        // The subscription answer (36867) is taken and dropped.
        return;
    }
}

} // namespace im
