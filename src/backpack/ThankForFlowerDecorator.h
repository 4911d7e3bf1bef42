#pragma once

#include "chat/controller/ChatInputDecorator.h"
#include "chat/controller/MessageDecorator.h"
#include "chat/controller/MessageStrategy.h"

#include <QVariantMap>

// The thank-for-flowers link of the chat opened from a flower: it keeps the flower it thanks
// for and the chat's send strategy, hears the input panel move (as the input link's delegate)
// and passes every call on. Its thanks panel comes with the gift screens.
class ThankForFlowerDecorator : public MessageDecorator, public ChatInputDecoratorDelegate {
public:
    // Gives the chat-screen factory this module's maker of the link (at start-up).
    static void install();

    explicit ThankForFlowerDecorator(QVariantMap thankParam);

    const QVariantMap& thankParam() const { return m_thankParam; }
    const MessageStrategyPtr& messageStrategy() const { return m_messageStrategy; }
    void setMessageStrategy(MessageStrategyPtr strategy) { m_messageStrategy = std::move(strategy); }

private:
    QVariantMap m_thankParam;
    MessageStrategyPtr m_messageStrategy;
};
