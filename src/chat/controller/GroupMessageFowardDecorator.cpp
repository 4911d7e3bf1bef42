#include "chat/controller/GroupMessageFowardDecorator.h"

#include "chat/controller/ChatMessageStrategy.h"
#include "chat/controller/detail/ForwardSupport.h"

#include "im/module/GroupMsgNet.h"
#include "message/ChatMsgProcess.h"
#include "message/content/MessageContentMedia.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/dispatch/GlobalSerialQueue.h"

void GroupMessageFowardDecorator::didEndLoadData()
{
    MessageDecorator::didEndLoadData();
    chat_detail::afterForwardingWait(shared_from_this(), [](MessageDecorator& self) {
        static_cast<GroupMessageFowardDecorator&>(self).forward();
    });
}

void GroupMessageFowardDecorator::forward()
{
    if (!m_orignalMessage || !m_sendToGroupInfo)
        return;
    const MsgBase& source = *m_orignalMessage;
    const QString gid = m_sendToGroupInfo->stringGid();
    const qint32 type = m_sendToGroupInfo->groupImsType();
    if (ChatMsgProcess::isAudioMessage(source.subType)) {
        chat_detail::forwardVoice(m_orignalMessage, [gid, type](const QString& copy) {
            std::make_shared<GroupChatMessageStrategy>(gid, type)->sendAudioMessage(copy);
        });
    } else if (const auto sticker = std::dynamic_pointer_cast<MessageContentCat>(source.content)) {
        std::make_shared<GroupChatMessageStrategy>(gid, type)->sendMessage(QStringLiteral("extsmiley:%1").arg(sticker->catId));
    } else if (ChatMsgProcess::isTextMessage(source.subType)) {
        std::make_shared<GroupChatMessageStrategy>(gid, type)->sendMessage(source.decodeText);
    } else if (const auto picture = std::dynamic_pointer_cast<MessageContentPicture>(source.content)) {
        dispatch_async_counted(global_serial_queue(), [picture, group = m_sendToGroupInfo] {
            im::GroupMsgNet& net = *im::GroupMsgNet::instance();
            if (const GroupMsgPtr copy = net.makePicMessageFoward(*picture, *group))
                net.asyncSendMessage(copy);
        });
    }
}
