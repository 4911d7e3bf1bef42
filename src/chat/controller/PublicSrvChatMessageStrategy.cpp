#include "chat/controller/PublicSrvChatMessageStrategy.h"
#include "chat/controller/detail/SerialSends.h"

#include "chat/model/MessageStringCacheMgr.h"

#include "public_service/im/PublicSrvMsgNet.h"

#include <cstdint>

using chat_detail::onSerialQueue;

namespace {

// The account chats write records of the user's own messages (message type 0).
constexpr std::uint32_t kUserMsgType = 0;

} // namespace

PublicSrvChatMessageStrategy::PublicSrvChatMessageStrategy(const QString& pspid, qint32 type)
    : m_pspid(pspid)
    , m_type(type)
    , m_outbox(std::make_shared<chat_detail::Outbox>())
{
}

std::optional<QString> PublicSrvChatMessageStrategy::getInputHistoryContent()
{
    return MessageStringCacheMgr::instance().messageForKey(m_pspid);
}

void PublicSrvChatMessageStrategy::setInputHistoryContent(const QString& text)
{
    MessageStringCacheMgr::instance().addMessageString(text, m_pspid);
}

void PublicSrvChatMessageStrategy::sendMessage(const QString& text)
{
    const QString pspid = m_pspid;
    const auto type = static_cast<std::uint32_t>(m_type);
    onSerialQueue(shared_from_this(), [text, pspid, type, outbox = m_outbox] {
        if (const PublicSrvMsgPtr message = PublicSrvMsgNet::instance()->makeTextMessage(pspid, type, kUserMsgType, text))
            outbox->post(message);
    });
}

void PublicSrvChatMessageStrategy::sendEventMessage(const QString& eventType, const QString& eventKey)
{
    const QString pspid = m_pspid;
    const auto type = static_cast<std::uint32_t>(m_type);
    onSerialQueue(shared_from_this(), [eventType, eventKey, pspid, type, outbox = m_outbox] {
        if (const PublicSrvMsgPtr message =
                PublicSrvMsgNet::instance()->makeEventMessage(pspid, type, kUserMsgType, eventType, eventKey))
            outbox->post(message);
    });
}

void PublicSrvChatMessageStrategy::sendAudioMessage(const QString& wavPath)
{
    const QString pspid = m_pspid;
    const auto type = static_cast<std::uint32_t>(m_type);
    onSerialQueue(shared_from_this(), [wavPath, pspid, type, outbox = m_outbox] {
        if (const PublicSrvMsgPtr message = PublicSrvMsgNet::instance()->makeAudioMessage(pspid, type, wavPath))
            outbox->post(message);
    });
}

void PublicSrvChatMessageStrategy::sendPictureMessage(const QImage& image)
{
    const QString pspid = m_pspid;
    const auto type = static_cast<std::uint32_t>(m_type);
    onSerialQueue(shared_from_this(), [image, pspid, type, outbox = m_outbox] {
        if (const PublicSrvMsgPtr message = PublicSrvMsgNet::instance()->makePicMessage(pspid, type, kUserMsgType, image))
            outbox->post(message);
    });
}

void PublicSrvChatMessageStrategy::sendPictureMessages(const QList<QImage>& images)
{
    const QString pspid = m_pspid;
    const auto type = static_cast<std::uint32_t>(m_type);
    chat_detail::sendPictureList(shared_from_this(), m_outbox, images, [pspid, type](const QImage& image) -> MsgBasePtr {
        return PublicSrvMsgNet::instance()->makePicMessage(pspid, type, kUserMsgType, image);
    });
}
