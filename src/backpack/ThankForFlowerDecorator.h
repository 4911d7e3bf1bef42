#pragma once

#include "backpack/ThankForFlowerModalView.h"
#include "backpack/flower/SendFlowerThankViewController.h"

#include "chat/controller/ChatInputDecorator.h"
#include "chat/controller/MessageDecorator.h"
#include "chat/controller/MessageStrategy.h"

#include <QPointer>
#include <QVariantMap>

// The thank-for-flowers link of the chat opened to thank a giver: when the chat's view loads it
// lays the thank-you panel (SendFlowerThankViewController) over the lower part of the chat, 44
// points above the bottom where the input bar lies, with a transparent layer under it that
// notices touches outside it. A chosen thank-you goes out through the chat's send strategy as a
// text or a voice message. A choice, a touch outside the panel (which still reaches the chat),
// any move of the input bar (the keyboard or a board opening) and the link's release put the
// panel away for good. Every chain call is passed on.
class ThankForFlowerDecorator : public MessageDecorator,
                                public ChatInputDecoratorDelegate,
                                public SendFlowerThankViewControllerDelegate,
                                public ThankForFlowerModalViewDelegate {
public:
    static constexpr qreal kInputBarHeight = 44;

    // Gives the chat-screen factory this module's maker of the link (at start-up).
    static void install();

    explicit ThankForFlowerDecorator(QVariantMap thankParam);
    ~ThankForFlowerDecorator() override;

    const QVariantMap& thankParam() const { return m_thankParam; }
    const MessageStrategyPtr& messageStrategy() const { return m_messageStrategy; }
    void setMessageStrategy(MessageStrategyPtr strategy) { m_messageStrategy = std::move(strategy); }

    void viewDidLoad() override;
    // Puts the panel and the touch layer away; nothing when they are gone already.
    void removeSendFlowerThankViewController();

    void inputViewTopChange(double dy) override;
    void sendFlowerThankDidSelectWithText(const QString& text) override;
    void sendFlowerThankDidSelectWithAudio(const QString& wavPath) override;
    void touchModalView() override;

    SendFlowerThankViewController* sendFlowerThankViewController() const { return m_sendFlowerThankViewController; }
    ThankForFlowerModalView* modalView() const { return m_modalView; }

private:
    QVariantMap m_thankParam;
    MessageStrategyPtr m_messageStrategy;
    // Owned: the panel is a child of the chat screen while it shows, the layer a subview of its
    // view; both are deleted on the next turn once put away.
    QPointer<SendFlowerThankViewController> m_sendFlowerThankViewController;
    QPointer<ThankForFlowerModalView> m_modalView;
};
