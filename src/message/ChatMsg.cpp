#include "message/ChatMsg.h"

#include "message/ChatMsgProcess.h"
#include "message/ChatMsgSender.h"
#include "message/content/MessageContentMedia.h"
#include "message/db/MsgDao.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/dispatch/GlobalSerialQueue.h"

#include "platform/Clock.h"
#include "platform/Log.h"

void ChatMsg::updateToDb()
{
    MsgDao::instance().updateChatMsg(*this);
}

bool ChatMsg::deleteMessage()
{
    return MsgDao::instance().delChatMsg(*this);
}

void ChatMsg::sendMessage()
{
    setSendStatus(Sending);
    if (needsUpload(content)) {
        LOG_WARN("message %@ waits for its upload, which this build cannot make", dbId);
        return;
    }
    ChatMsgSender::current()->asyncSendMessage(sharedChatMsg());
}

void ChatMsg::updateKey(const QString& key)
{
    text = ChatMsgProcess::updateAudioMsgOfKey(text, key).value_or(text);
    if (const auto voice = std::dynamic_pointer_cast<MessageContentAudio>(content))
        voice->key = key;
}

void ChatMsg::remakeAndSendMessage()
{
    const ChatMsgPtr self = sharedChatMsg();
    dispatch_async_counted(global_serial_queue(), [self] {
        self->setTime(static_cast<quint32>(platform::Clock::shared().nowMSecsSinceEpoch() / 1000));
        self->setSendStatus(Sending);
        dispatch_after_counted(platform::DispatchQueue::global(), kResendPause, [self] {
            if (needsUpload(self->content)) {
                LOG_WARN("message %@ waits for its upload, which this build cannot make", self->dbId);
                return;
            }
            MsgDao::instance().addChatMsg(self);
            self->sendMessage();
        });
    });
}
