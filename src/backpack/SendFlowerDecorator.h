#pragma once

#include "chat/controller/MessageDecorator.h"

#include <memory>

// The flowers link of a one-to-one chat's chain: it keeps the chain's input link, through which
// flowers are offered, and passes every call on.
class SendFlowerDecorator : public MessageDecorator {
public:
    // Gives the chat-screen factory this module's maker of the link (at start-up).
    static void install();

    explicit SendFlowerDecorator(quint64 uid);

    quint64 uid() const { return m_uid; }
    // The input link stands later in the same chain, which owns it: it is kept weakly.
    std::shared_ptr<MessageDecorator> chatInputDecorator() const { return m_chatInputDecorator.lock(); }
    void setChatInputDecorator(const std::shared_ptr<MessageDecorator>& decorator) { m_chatInputDecorator = decorator; }

private:
    const quint64 m_uid;
    std::weak_ptr<MessageDecorator> m_chatInputDecorator;
};
