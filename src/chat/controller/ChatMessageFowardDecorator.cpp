#include "chat/controller/ChatMessageFowardDecorator.h"

#include "chat/controller/ChatMessageStrategy.h"
#include "chat/controller/detail/ForwardSupport.h"

#include "im/module/MsgNet.h"
#include "message/ChatMsgProcess.h"
#include "message/content/MessageContentMedia.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/dispatch/GlobalSerialQueue.h"

void ChatMessageFowardDecorator::didEndLoadData()
{
    MessageDecorator::didEndLoadData();
    chat_detail::afterForwardingWait(shared_from_this(), [](MessageDecorator& self) {
        static_cast<ChatMessageFowardDecorator&>(self).forward();
    });
}

void ChatMessageFowardDecorator::forward()
{
    if (!m_orignalMessage)
        return;
    const MsgBase& source = *m_orignalMessage;
    const std::uint64_t uid = m_sendToUid;
    if (ChatMsgProcess::isAudioMessage(source.subType)) {
        chat_detail::forwardVoice(m_orignalMessage, [uid](const QString& copy) {
            std::make_shared<ChatMessageStrategy>(uid)->sendAudioMessage(copy);
        });
    } else if (const auto picture = std::dynamic_pointer_cast<MessageContentPicture>(source.content)) {
        dispatch_async_counted(global_serial_queue(), [picture, uid] {
            if (const ChatMsgPtr copy = im::MsgNet::instance()->makePicMessageFoward(picture, uid))
                im::MsgNet::instance()->asyncSendMessage(copy);
        });
    } else if (const auto sticker = std::dynamic_pointer_cast<MessageContentCat>(source.content)) {
        std::make_shared<ChatMessageStrategy>(uid)->sendMessage(QStringLiteral("extsmiley:%1").arg(sticker->catId));
    } else if (ChatMsgProcess::isTextMessage(source.subType)) {
        std::make_shared<ChatMessageStrategy>(uid)->sendMessage(source.decodeText);
    }
}
