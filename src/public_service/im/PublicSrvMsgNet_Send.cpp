// The public-service handler's send side: the records of what the user writes to an account,
// the reply packets (65142), their answers, the time-out sweep and the chat's live objects.
#include "public_service/im/PublicSrvMsgNet.h"

#include "public_service/db/PublicSrvDao.h"
#include "public_service/model/PublicSrvMsgProcess.h"
#include "public_service/xml/PublicSrvParser.h"

#include "im/net/IMCommand.h"
#include "im/net/IMOutPacketCreateManager.h"
#include "im/service/IMService.h"

#include "message/ChatMsgProcess.h"
#include "message/net/RecordedVoice.h"

#include "user/core/CurUserInfo.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/category/JsonExt.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Clock.h"
#include "platform/Log.h"

#include <QVariantMap>

using namespace im;

namespace {

// A record written here: from the current user, acknowledged and read, sending, timed by the
// server's clock.
PublicSrvMsgPtr newWrittenRecord(const QString& pspid, quint32 type, quint32 subType, quint16 pspType, quint32 time)
{
    auto record = std::make_shared<PublicSrvMsg>();
    record->pspid = pspid;
    record->type = type;
    record->subType = subType;
    record->pspType = pspType;
    record->setTime(time);
    record->fromUid = CurUserInfo::instance().qwUid();
    record->isSendByMe = true;
    record->isAck = true;
    record->isRead = true;
    record->setSendStatus(MsgBase::Sending);
    return record;
}

} // namespace

// --- Making ---

PublicSrvMsgPtr PublicSrvMsgNet::finishMade(PublicSrvMsgPtr message, const QString& payload, bool stored)
{
    message->setChatMsg(payload, message->fromUid);
    if (!stored)
        return message;
    PublicSrvMsgProcess::decodePublicMessageContent(message);
    // Queued before any send step of the record, so it has its row id when the send runs.
    dispatch_async_counted(IMService::instance()->serviceQueue(), [message] {
        PublicSrvDao::instance().addPSPMsg(message);
        notifyRecentVtrlPSPMsgArrived(message);
    });
    return message;
}

PublicSrvMsgPtr PublicSrvMsgNet::makeTextMessage(const QString& pspid, std::uint32_t /*type*/,
                                                 std::uint32_t /*msgType*/, const QString& text)
{
    PublicSrvMsgPtr message = newWrittenRecord(pspid, 0, 1, PublicSrvParser::Text, serverNowSeconds());
    for (const QString& part : PublicSrvMsgProcess::smileyAndText4UIshow(text))
        message->msgdata.append(part);
    const QString payload = PublicSrvMsgProcess::encodePSPMsg(text, PublicSrvParser::Text, message->time());
    return finishMade(std::move(message), payload, true);
}

PublicSrvMsgPtr PublicSrvMsgNet::makePicMessage(const QString& pspid, std::uint32_t /*type*/,
                                                std::uint32_t /*msgType*/, const QImage& image)
{
    const std::optional<QString> key = ChatMsgProcess::writeSendingPictureFile(image);
    if (!key)
        return nullptr;
    PublicSrvMsgPtr message = newWrittenRecord(pspid, 0, 3, PublicSrvParser::Picture, serverNowSeconds());
    const QString payload = PublicSrvMsgProcess::encodePSPMsg(*key, PublicSrvParser::Picture, message->time());
    message->msgdata = PublicSrvMsgProcess::decodePSPMsg(payload);
    return finishMade(std::move(message), payload, true);
}

PublicSrvMsgPtr PublicSrvMsgNet::makeAudioMessage(const QString& pspid, std::uint32_t /*type*/, const QString& wavPath)
{
    const std::optional<RecordedVoice> recorded = RecordedVoice::place(wavPath);
    if (!recorded)
        return nullptr;
    // Whole seconds, the fraction dropped.
    const auto duration = static_cast<std::uint32_t>(recorded->durationMs / 1000);
    const quint64 length = recorded->amrSize.value_or(quint64(duration) * 4);
    PublicSrvMsgPtr message = newWrittenRecord(pspid, 1, 5, 0, serverNowSeconds());
    message->isPlayed = true;
    const QString payload =
        PublicSrvMsgProcess::encodeSendPSPAudio(recorded->key, CurUserInfo::instance().qwUid(), duration, length);
    // No document: the voice is written into one when it is sent, with the file server's key.
    return finishMade(std::move(message), payload, true);
}

PublicSrvMsgPtr PublicSrvMsgNet::makeEventMessage(const QString& pspid, std::uint32_t /*type*/,
                                                  std::uint32_t /*msgType*/, const QString& eventType,
                                                  const QString& eventKey)
{
    PublicSrvMsgPtr message = newWrittenRecord(pspid, 9, 1, PublicSrvParser::MenuEvent, serverNowSeconds());
    const QString event = JSONRepresentationExt(
        QVariantMap{{QStringLiteral("eventType"), eventType}, {QStringLiteral("eventKey"), eventKey}});
    const QString payload = PublicSrvMsgProcess::encodePSPMsg(event, PublicSrvParser::MenuEvent, message->time());
    // Menu taps never show in the chat: no content, no row, no event.
    return finishMade(std::move(message), payload, false);
}

// --- Sending ---

void PublicSrvMsgNet::asyncSendMessage(const PublicSrvMsgPtr& message)
{
    if (!message)
        return;
    const std::weak_ptr<PublicSrvMsgNet> weak = weak_from_this();
    dispatch_async_counted(IMService::instance()->serviceQueue(), [weak, message] {
        if (const auto self = weak.lock())
            self->doSendMessage(message);
    });
}

void PublicSrvMsgNet::doSendMessage(const PublicSrvMsgPtr& message)
{
    if (!CommonMethods::isNetworkAvaible(false) || CurUserInfo::instance().enumStatus() == 0) {
        LOG_INFO("PSP network down");
        return processNetwrokFailed(message);
    }
    sendMessage(message);
}

void PublicSrvMsgNet::sendMessage(const PublicSrvMsgPtr& message)
{
    const std::optional<QString> payload = message->chatMsg();
    if (!payload) {
        // Nothing could ever answer it: it fails now rather than stay "sending".
        LOG_ERROR("PSP Error: send message is nil");
        return processNetwrokFailed(message);
    }
    // A voice goes out as a document made now: by now its JSON holds the file server's key.
    const QString document = message->subType == 5
                                 ? PublicSrvParser::creatXmlString(*payload, PublicSrvParser::Voice, message->time())
                                 : *payload;
    message->setSendStatus(MsgBase::Sending);
    const IMOutPacket packet = IMOutPacketCreateManager::sharedManager().create_KQ_GROUP_CMD_C2N_PSP_REPLYMSG(
        message->pspid, PublicSrvImLink::kPublicServiceGroupType, document);
    message->updateToDb();
    // A menu event has no row, so no live object to find by it.
    if (message->dbId != 0)
        setCacheMessage(message, message->dbId);
    m_sendingCache.insert(packet.header.dwSeq, message);
    // A write refused while the link is down leaves the message to the sweep.
    IMService::instance()->sendIMOutPacket(packet);
}

void PublicSrvMsgNet::onSendPSPMsg(const IMPublicSrvC2NReplyMsg& answer)
{
    const MsgBasePtr message = m_sendingCache.take(answer.header.dwSeq);
    if (!message)
        return;
    const bool sent = answer.header.wStatusCode == kIMStatusSuccess;
    const std::weak_ptr<PublicSrvMsgNet> weak = weak_from_this();
    const platform::DispatchQueuePtr queue = IMService::instance()->serviceQueue();
    // Delayed onto the service queue itself, where the state and the caches change.
    queue->after(kAnswerApplyDelay, [weak, queue, message, sent] {
        message->setSendStatus(sent ? MsgBase::Sent : MsgBase::Failed);
        message->updateToDb();
        queue->after(kLiveObjectKeep, [weak, message] {
            if (const auto self = weak.lock())
                self->removeCacheMessage(message->dbId);
        });
    });
}

void PublicSrvMsgNet::processNetwrokFailed(const MsgBasePtr& message)
{
    message->setSendStatus(MsgBase::Failed);
    message->updateToDb();
}

void PublicSrvMsgNet::handleTimer()
{
    const std::weak_ptr<PublicSrvMsgNet> weak = weak_from_this();
    dispatch_async_counted(IMService::instance()->serviceQueue(), [weak] {
        if (const auto self = weak.lock())
            self->failSwept();
    });
}

void PublicSrvMsgNet::failSwept()
{
    // The records are timed by the server's clock, so the sweep's now is the server's too.
    const qint64 serverNowMs = platform::Clock::shared().nowMSecsSinceEpoch() - qint64(m_distanceTime.load()) * 1000;
    for (const MsgBasePtr& message : m_sendingCache.sweep(serverNowMs))
        processNetwrokFailed(message);
}

void PublicSrvMsgNet::onAppTerminate()
{
    const std::weak_ptr<PublicSrvMsgNet> weak = weak_from_this();
    dispatch_async_counted(IMService::instance()->serviceQueue(), [weak] {
        if (const auto self = weak.lock()) {
            for (const MsgBasePtr& message : self->m_sendingCache.waiting())
                processNetwrokFailed(message);
        }
    });
}

void PublicSrvMsgNet::setCacheMessage(const MsgBasePtr& message, quint64 key)
{
    std::lock_guard lock(m_dbIdCacheMutex);
    m_sendingDbIdCache.insert(key, message);
}

MsgBasePtr PublicSrvMsgNet::getCacheMessage(quint64 key) const
{
    std::lock_guard lock(m_dbIdCacheMutex);
    return m_sendingDbIdCache.value(key);
}

void PublicSrvMsgNet::removeCacheMessage(quint64 key)
{
    std::lock_guard lock(m_dbIdCacheMutex);
    m_sendingDbIdCache.remove(key);
}
