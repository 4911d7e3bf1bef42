#include "public_service/model/PublicSrvMsg.h"

#include "public_service/db/PublicSrvDao.h"
#include "public_service/im/PublicSrvMsgNet.h"

#include "message/ChatMsgProcess.h"
#include "message/GroupMsg.h"
#include "message/content/MessageContentMedia.h"
#include "message/detail/MediaSend.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/dispatch/GlobalSerialQueue.h"

#include "platform/DispatchQueue.h"

#include <chrono>

#include <algorithm>
#include <limits>

QString PublicSrvMsg::makeChatMsg(const QString& payload, quint64 uid)
{
    return GroupMsg::makeChatMsg(payload, uid);
}

quint64 PublicSrvMsg::chatUid(const QString& envelope)
{
    return GroupMsg::chatUid(envelope);
}

std::optional<QString> PublicSrvMsg::chatMsg(const QString& envelope)
{
    return GroupMsg::chatMsg(envelope);
}

quint64 PublicSrvMsg::accountUid(const QString& pspid)
{
    bool ok = false;
    const qlonglong id = pspid.toLongLong(&ok);
    if (!ok)
        return pspid.startsWith(u'-') || pspid.isEmpty() ? 0 : kSaturatedAccountUid;
    if (id < 0)
        return 0;
    return static_cast<quint64>(std::min<qlonglong>(id, std::numeric_limits<qint32>::max()));
}

void PublicSrvMsg::saveToDb()
{
    PublicSrvDao::instance().savePSPMsg(std::static_pointer_cast<PublicSrvMsg>(shared_from_this()));
}

void PublicSrvMsg::updateToDb()
{
    PublicSrvDao::instance().updatePSPMsg(*this);
}

bool PublicSrvMsg::deleteMessage()
{
    return PublicSrvDao::instance().deleteMsgWithPSPMsgDwID(dbId);
}

namespace {

media_send::Sender publicSrvSender()
{
    const std::shared_ptr<PublicSrvMsgNet> net = PublicSrvMsgNet::instance();
    return {
        [net](const MsgBasePtr& message) { net->asyncSendMessage(std::dynamic_pointer_cast<PublicSrvMsg>(message)); },
        [net](const MsgBasePtr& message, quint64 key) { net->setCacheMessage(message, key); },
        [net](quint64 key) { net->removeCacheMessage(key); },
    };
}

} // namespace

void PublicSrvMsg::sendMessage()
{
    media_send::sendMessage(shared_from_this(), publicSrvSender());
}

void PublicSrvMsg::sendMessageWaiting()
{
    media_send::sendMessageWaiting(shared_from_this(), publicSrvSender());
}

void PublicSrvMsg::remakeAndSendMessage()
{
    const PublicSrvMsgPtr self = std::static_pointer_cast<PublicSrvMsg>(shared_from_this());
    dispatch_async_counted(global_serial_queue(), [self] {
        // The server's clock, as every record written here, so the time-out sweep compares like with like.
        self->setTime(PublicSrvMsgNet::instance()->serverNowSeconds());
        self->setSendStatus(Sending);
        dispatch_async_counted(platform::DispatchQueue::global(), [self] {
            PublicSrvDao::instance().addPSPMsg(self);
            PublicSrvMsgNet::notifyRecentVtrlPSPMsgArrived(self);
            // The chat first shows the message as the newest one, sending.
            platform::DispatchQueue::global()->after(PublicSrvMsgNet::kAnswerApplyDelay, [self] { self->sendMessage(); });
        });
    });
}

void PublicSrvMsg::updateKey(const QString& key)
{
    const std::optional<QString> voice = chatMsg();
    if (!voice)
        return;
    setChatMsg(ChatMsgProcess::updateAudioMsgOfKey(*voice, key).value_or(*voice), chatUid());
    if (const auto audio = std::dynamic_pointer_cast<MessageContentAudio>(content))
        audio->key = key;
}
