#pragma once

#include "chat/controller/MessageDecorator.h"

#include "message/MsgBase.h"

#include <cstdint>

// The entry link of a one-to-one chat opened to forward a message: 0.3 s after the screen's first
// load it sends a copy of the message to the chat's peer, the way the user's own messages go.
// A text, a text with pictures, a picture (by its stored key, not uploaded again), a sticker or a
// voice clip is forwarded; any other kind opens the chat and sends nothing. Main thread.
class ChatMessageFowardDecorator : public MessageDecorator {
public:
    ChatMessageFowardDecorator(MsgBasePtr message, std::uint64_t sendToUid)
        : m_orignalMessage(std::move(message))
        , m_sendToUid(sendToUid)
    {
    }

    const MsgBasePtr& orignalMessage() const { return m_orignalMessage; }
    std::uint64_t sendToUid() const { return m_sendToUid; }

    void didEndLoadData() override;

private:
    void forward();

    MsgBasePtr m_orignalMessage;
    std::uint64_t m_sendToUid;
};
