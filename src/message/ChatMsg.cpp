#include "message/ChatMsg.h"

#include "message/ChatMsgProcess.h"
#include "message/ChatMsgSender.h"
#include "message/content/MessageContentMedia.h"
#include "message/db/MsgDao.h"
#include "message/detail/MediaSend.h"
#include "message/net/PicRequestNet.h"

#include "im/service/IMService.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/dispatch/GlobalSerialQueue.h"

#include "platform/Clock.h"

#include <QFileInfo>

namespace {

media_send::Sender chatSender()
{
    const std::shared_ptr<ChatMsgSender> sender = ChatMsgSender::current();
    return {
        [sender](const MsgBasePtr& message) {
            sender->asyncSendMessage(std::static_pointer_cast<ChatMsg>(message));
        },
        [sender](const MsgBasePtr& message, quint64 key) {
            sender->setCacheMessage(std::static_pointer_cast<ChatMsg>(message), key);
        },
        [sender](quint64 key) { sender->removeCacheMessage(key); },
    };
}

// Stores the record again, as a new row at the end of its conversation. The failed row goes
// only once the new one is stored, so a failed store loses nothing.
bool storeAsNewRow(const ChatMsgPtr& message)
{
    const quint64 failedRow = message->dbId;
    if (!MsgDao::instance().addChatMsg(message))
        return false;
    if (failedRow && failedRow != message->dbId)
        MsgDao::instance().delFailedChatMsg(failedRow);
    return true;
}

// A record rebuilt by the IM sender replaces the failed row: the row goes once the new record
// is stored, which the builder queued on "IMService.queue" before it returned.
void dropFailedRowAfterStore(const ChatMsgPtr& replacement, quint64 failedRow)
{
    dispatch_async_counted(im::IMService::instance()->serviceQueue(), [replacement, failedRow] {
        if (failedRow && replacement->dbId && replacement->dbId != failedRow)
            MsgDao::instance().delFailedChatMsg(failedRow);
    });
}

// Sends the record again as a new row; a record that cannot be stored stays failed.
void storeAndSend(const ChatMsgPtr& message)
{
    if (!storeAsNewRow(message)) {
        message->setSendStatus(MsgBase::Failed);
        return;
    }
    message->sendMessage();
}

// A failed voice record goes out again as it is while its AMR file is there; once the file is
// gone (it was uploaded) a new voice message is made from the WAV recording.
void resendVoice(const ChatMsgPtr& message)
{
    const auto voice = std::dynamic_pointer_cast<MessageContentAudio>(message->content);
    const QString amr = voice ? voice->amrFilePath() : QString();
    if (!amr.isEmpty() && QFileInfo(amr).isFile())
        return storeAndSend(message);
    const QString wav = voice ? voice->audioFilePath() : QString();
    if (const ChatMsgPtr fresh = ChatMsgSender::current()->makeAudioMessage(wav, message->toUid)) {
        dropFailedRowAfterStore(fresh, message->dbId);
        fresh->sendMessage();
    }
}

// A failed picture goes out as a new message with the same key. A key the file server has is
// sent at once; one it never received (the upload had failed) is uploaded again first.
// Runs on a background queue: asking the server blocks.
void resendPicture(const ChatMsgPtr& message, const std::shared_ptr<MessageContentPicture>& picture)
{
    const bool onServer = PicRequestNet::instance().getFileSizeWithoutDownload(picture->pictureKey, false) > 0;
    dispatch_async_counted(global_serial_queue(), [message, picture, onServer] {
        const std::shared_ptr<ChatMsgSender> sender = ChatMsgSender::current();
        const ChatMsgPtr fresh = sender->makePicMessageFoward(picture, message->toUid);
        if (!fresh)
            return;
        dropFailedRowAfterStore(fresh, message->dbId);
        if (onServer)
            sender->asyncSendMessage(fresh);
        else
            fresh->sendMessage();
    });
}

} // namespace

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
    media_send::sendMessage(sharedChatMsg(), chatSender());
}

void ChatMsg::sendMessageWaiting()
{
    media_send::sendMessageWaiting(sharedChatMsg(), chatSender());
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
            if (ChatMsgProcess::isAudioMessage(self->subType)) {
                dispatch_async_counted(global_serial_queue(), [self] { resendVoice(self); });
                return;
            }
            if (const auto picture = std::dynamic_pointer_cast<MessageContentPicture>(self->content)) {
                resendPicture(self, picture);
                return;
            }
            storeAndSend(self);
        });
    });
}
