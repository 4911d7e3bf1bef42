#include "chat/controller/ChatMessageStrategy.h"
#include "chat/controller/detail/SerialSends.h"

#include "chat/model/MessageStringCacheMgr.h"

#include "im/module/GroupMsgNet.h"
#include "im/module/MsgNet.h"

using chat_detail::onSerialQueue;
using chat_detail::sendPictureList;

// --- One-to-one ---

ChatMessageStrategy::ChatMessageStrategy(quint64 uid)
    : m_uid(uid)
    , m_outbox(std::make_shared<chat_detail::Outbox>())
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
    onSerialQueue(shared_from_this(), [text, uid, outbox = m_outbox] {
        if (const ChatMsgPtr message = im::MsgNet::instance()->makeTextAndPicMessage(text, uid))
            outbox->post(message);
    });
}

void ChatMessageStrategy::sendAudioMessage(const QString& wavPath)
{
    const quint64 uid = m_uid;
    onSerialQueue(shared_from_this(), [wavPath, uid, outbox = m_outbox] {
        if (const ChatMsgPtr message = im::MsgNet::instance()->makeAudioMessage(wavPath, uid))
            outbox->post(message);
    });
}

void ChatMessageStrategy::sendPictureMessage(const QImage& image)
{
    const quint64 uid = m_uid;
    onSerialQueue(shared_from_this(), [image, uid, outbox = m_outbox] {
        if (const ChatMsgPtr message = im::MsgNet::instance()->makePicMessage(image, uid))
            outbox->post(message);
    });
}

void ChatMessageStrategy::sendPictureMessages(const QList<QImage>& images)
{
    const quint64 uid = m_uid;
    sendPictureList(shared_from_this(), m_outbox, images,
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
    , m_outbox(std::make_shared<chat_detail::Outbox>())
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
    onSerialQueue(shared_from_this(), [text, gid, type, outbox = m_outbox] {
        if (const GroupMsgPtr message = im::GroupMsgNet::instance()->makeTextAndPicMessage(gid, type, 0, text))
            outbox->post(message);
    });
}

void GroupChatMessageStrategy::sendAudioMessage(const QString& wavPath)
{
    const QString gid = m_gid;
    const auto type = static_cast<quint16>(m_type);
    onSerialQueue(shared_from_this(), [wavPath, gid, type, outbox = m_outbox] {
        if (const GroupMsgPtr message = im::GroupMsgNet::instance()->makeAudioMessage(gid, type, wavPath))
            outbox->post(message);
    });
}

void GroupChatMessageStrategy::sendPictureMessage(const QImage& image)
{
    const QString gid = m_gid;
    const auto type = static_cast<quint16>(m_type);
    onSerialQueue(shared_from_this(), [image, gid, type, outbox = m_outbox] {
        if (const GroupMsgPtr message = im::GroupMsgNet::instance()->makePicMessage(gid, type, 0, image))
            outbox->post(message);
    });
}

void GroupChatMessageStrategy::sendPictureMessages(const QList<QImage>& images)
{
    const QString gid = m_gid;
    const auto type = static_cast<quint16>(m_type);
    sendPictureList(shared_from_this(), m_outbox, images, [gid, type](const QImage& image) -> MsgBasePtr {
        return im::GroupMsgNet::instance()->makePicMessage(gid, type, 0, image);
    });
}
