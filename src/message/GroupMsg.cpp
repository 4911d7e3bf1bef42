#include "message/GroupMsg.h"

#include "message/ChatMsgProcess.h"
#include "message/GroupMsgSender.h"
#include "message/content/MessageContentMedia.h"
#include "message/db/GroupDao.h"
#include "message/detail/MediaSend.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/dispatch/GlobalSerialQueue.h"

#include "platform/Clock.h"

#include <QJsonDocument>
#include <QJsonObject>

void GroupMsg::updateToDb()
{
    GroupDao::instance().updateGroupMsg(*this);
}

bool GroupMsg::deleteMessage()
{
    return GroupDao::instance().deleteOneMsgWithId(dbId);
}

namespace {

media_send::Sender groupSender()
{
    const std::shared_ptr<GroupMsgSender> sender = GroupMsgSender::current();
    return {
        [sender](const MsgBasePtr& message) { sender->asyncSendMessage(message); },
        [sender](const MsgBasePtr& message, quint64 key) { sender->setCacheMessage(message, key); },
        [sender](quint64 key) { sender->removeCacheMessage(key); },
    };
}

} // namespace

void GroupMsg::sendMessage()
{
    media_send::sendMessage(sharedGroupMsg(), groupSender());
}

void GroupMsg::sendMessageWaiting()
{
    media_send::sendMessageWaiting(sharedGroupMsg(), groupSender());
}

void GroupMsg::updateKey(const QString& key)
{
    QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    const std::optional<QString> voice = chatMsg();
    if (!voice)
        return;
    object.insert(QStringLiteral("msg"), ChatMsgProcess::updateAudioMsgOfKey(*voice, key).value_or(*voice));
    text = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    if (const auto audio = std::dynamic_pointer_cast<MessageContentAudio>(content))
        audio->key = key;
}

void GroupMsg::remakeAndSendMessage()
{
    const GroupMsgPtr self = sharedGroupMsg();
    dispatch_async_counted(global_serial_queue(), [self] {
        self->setTime(static_cast<quint32>(platform::Clock::shared().nowMSecsSinceEpoch() / 1000));
        self->setSendStatus(Sending);
        self->notifyNum = 0;
        dispatch_async_counted(platform::DispatchQueue::global(), [self] {
            // The failed row goes only once the new one is stored; otherwise it stays failed.
            const quint64 failedRow = self->dbId;
            if (GroupDao::instance().addGroupMsg(self) == failedRow) {
                self->setSendStatus(Failed);
                return;
            }
            if (failedRow)
                GroupDao::instance().delFailedGroupMsg(failedRow);
            GroupMsgSender::current()->notifyRecentVtrlGroupMsgArrived(self);
            dispatch_after_counted(platform::DispatchQueue::global(), kResendPause, [self] { self->sendMessage(); });
        });
    });
}
