#include "chat/controller/ChatMessageStrategy.h"

#include "chat/model/MessageStringCacheMgr.h"

#include "im/module/GroupMsgNet.h"
#include "im/module/MsgNet.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/dispatch/GlobalSerialQueue.h"

#include "platform/DispatchQueue.h"

namespace {

// Queues a send step on "global_serial_queue", keeping the strategy alive until it ran; the
// order of these steps is the order the user sent in.
template <typename Step>
void onSerialQueue(const std::shared_ptr<MessageStrategy>& strategy, Step step)
{
    dispatch_async_counted(global_serial_queue(), [strategy, step = std::move(step)] { step(); });
}

// A list of pictures: every message is built first (so all bubbles show at once, in order),
// then each is uploaded and sent in turn, the next upload starting once the previous answered.
// On a high-priority global queue, so it may interleave with texts sent meanwhile.
void sendPictureList(const std::shared_ptr<MessageStrategy>& strategy, const QList<QImage>& images,
                     std::function<MsgBasePtr(const QImage&)> build)
{
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::High),
                           [strategy, images, build = std::move(build)] {
        QList<MsgBasePtr> messages;
        for (const QImage& image : images) {
            if (MsgBasePtr message = build(image))
                messages.append(std::move(message));
        }
        for (const MsgBasePtr& message : messages)
            message->sendMessageWaiting();
    });
}

} // namespace

// --- One-to-one ---

ChatMessageStrategy::ChatMessageStrategy(quint64 uid)
    : m_uid(uid)
{
}

QString ChatMessageStrategy::cacheKey() const
{
    return QString::number(static_cast<qint64>(m_uid));
}

std::optional<QString> ChatMessageStrategy::getInputHistoryContent()
{
    return MessageStringCacheMgr::instance().messageForKey(cacheKey());
}

void ChatMessageStrategy::setInputHistoryContent(const QString& text)
{
    MessageStringCacheMgr::instance().addMessageString(text, cacheKey());
}

void ChatMessageStrategy::sendMessage(const QString& text)
{
    const quint64 uid = m_uid;
    onSerialQueue(shared_from_this(), [text, uid] {
        if (const ChatMsgPtr message = im::MsgNet::instance()->makeTextAndPicMessage(text, uid))
            message->sendMessage();
    });
}

void ChatMessageStrategy::sendAudioMessage(const QString& wavPath)
{
    const quint64 uid = m_uid;
    onSerialQueue(shared_from_this(), [wavPath, uid] {
        if (const ChatMsgPtr message = im::MsgNet::instance()->makeAudioMessage(wavPath, uid))
            message->sendMessage();
    });
}

void ChatMessageStrategy::sendPictureMessage(const QImage& image)
{
    const quint64 uid = m_uid;
    onSerialQueue(shared_from_this(), [image, uid] {
        if (const ChatMsgPtr message = im::MsgNet::instance()->makePicMessage(image, uid))
            message->sendMessage();
    });
}

void ChatMessageStrategy::sendPictureMessages(const QList<QImage>& images)
{
    const quint64 uid = m_uid;
    sendPictureList(shared_from_this(), images,
                    [uid](const QImage& image) -> MsgBasePtr { return im::MsgNet::instance()->makePicMessage(image, uid); });
}

void ChatMessageStrategy::sendTypingMessage()
{
    const quint64 uid = m_uid;
    onSerialQueue(shared_from_this(), [uid] {
        // Never stored: its send goes straight to the link.
        if (const ChatMsgPtr notice = im::MsgNet::instance()->makeTypingMessageWithUid(uid))
            notice->sendMessage();
    });
}

// --- Groups ---

GroupChatMessageStrategy::GroupChatMessageStrategy(const QString& gid, qint32 type)
    : m_gid(gid)
    , m_type(type)
{
}

std::optional<QString> GroupChatMessageStrategy::getInputHistoryContent()
{
    return MessageStringCacheMgr::instance().messageForKey(m_gid);
}

void GroupChatMessageStrategy::setInputHistoryContent(const QString& text)
{
    MessageStringCacheMgr::instance().addMessageString(text, m_gid);
}

void GroupChatMessageStrategy::sendMessage(const QString& text)
{
    const QString gid = m_gid;
    const auto type = static_cast<quint16>(m_type);
    onSerialQueue(shared_from_this(), [text, gid, type] {
        if (const GroupMsgPtr message = im::GroupMsgNet::instance()->makeTextAndPicMessage(gid, type, 0, text))
            message->sendMessage();
    });
}

void GroupChatMessageStrategy::sendAudioMessage(const QString& wavPath)
{
    const QString gid = m_gid;
    const auto type = static_cast<quint16>(m_type);
    onSerialQueue(shared_from_this(), [wavPath, gid, type] {
        if (const GroupMsgPtr message = im::GroupMsgNet::instance()->makeAudioMessage(gid, type, wavPath))
            message->sendMessage();
    });
}

void GroupChatMessageStrategy::sendPictureMessage(const QImage& image)
{
    const QString gid = m_gid;
    const auto type = static_cast<quint16>(m_type);
    onSerialQueue(shared_from_this(), [image, gid, type] {
        if (const GroupMsgPtr message = im::GroupMsgNet::instance()->makePicMessage(gid, type, 0, image))
            message->sendMessage();
    });
}

void GroupChatMessageStrategy::sendPictureMessages(const QList<QImage>& images)
{
    const QString gid = m_gid;
    const auto type = static_cast<quint16>(m_type);
    sendPictureList(shared_from_this(), images, [gid, type](const QImage& image) -> MsgBasePtr {
        return im::GroupMsgNet::instance()->makePicMessage(gid, type, 0, image);
    });
}
