#pragma once

#include "chat/controller/MessageDecorator.h"

#include "group/core/GroupInfo.h"
#include "message/MsgBase.h"

// The entry link of a group chat opened to forward a message: 0.3 s after the screen's first
// load it sends a copy of the message into the group. A picture message carries the text
// sub-type and goes through the text builder, which takes its pictures from the pasteboard the
// forward action filled. Main thread.
class GroupMessageFowardDecorator : public MessageDecorator {
public:
    GroupMessageFowardDecorator(MsgBasePtr message, GroupInfoPtr group)
        : m_orignalMessage(std::move(message))
        , m_sendToGroupInfo(std::move(group))
    {
    }

    const MsgBasePtr& orignalMessage() const { return m_orignalMessage; }
    const GroupInfoPtr& sendToGroupInfo() const { return m_sendToGroupInfo; }

    void didEndLoadData() override;

private:
    void forward();

    MsgBasePtr m_orignalMessage;
    GroupInfoPtr m_sendToGroupInfo;
};
