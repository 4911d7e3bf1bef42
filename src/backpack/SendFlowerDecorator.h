#pragma once

#include "backpack/flower/SendFlowerChatInletView.h"
#include "backpack/flower/SendFlowerViewControllerDelegate.h"

#include "chat/controller/MessageDecorator.h"

#include "platform/Timer.h"

#include <QPointF>
#include <QPointer>

#include <memory>

// The flowers link of a one-to-one chat's chain: it hangs the flower strip under the chat's
// header, slides the strip away when its idle time is over and brings it back when the user
// pulls the conversation down by 20 to 300 points; the strip's button opens the send-flower
// sheet over the chat. While the strip shows, the message list keeps its first rows below it
// (a short conversation's newest message and own avatar are never under the strip). It keeps the chain's input link, through which the keyboard closes first,
// and passes every call on.
class SendFlowerDecorator : public MessageDecorator,
                            public SendFlowerChatInletViewDelegate,
                            public SendFlowerViewControllerDelegate {
public:
    static constexpr double kHideSeconds = 0.8;

    // Gives the chat-screen factory this module's maker of the link (at start-up).
    static void install();
    // Whether a drag that moved the content down by `distance` points brings the strip back.
    static bool pullShowsStrip(qreal distance) { return distance > 20 && distance <= 300; }

    explicit SendFlowerDecorator(quint64 uid);
    ~SendFlowerDecorator() override;

    quint64 uid() const { return m_uid; }
    // The input link stands later in the same chain, which owns it: it is kept weakly.
    std::shared_ptr<MessageDecorator> chatInputDecorator() const { return m_chatInputDecorator.lock(); }
    void setChatInputDecorator(const std::shared_ptr<MessageDecorator>& decorator) { m_chatInputDecorator = decorator; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void scrollViewWillBeginDragging(UIScrollView* scrollView) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;

    // Makes the strip and hangs it in `chatView`, under the navigation header (the chat's view
    // when it loads).
    void placeSendFlowerChatInletView(UIView* chatView);
    void showSendFlowerChatInletView();
    void hideSendFlowerChatInletView();
    SendFlowerChatInletView* sendFlowerChatInletView() const { return m_sendFlowerChatInletView; }

    // How far the message list's top moves down for the strip: 0 while it is away.
    qreal listRoomForStrip() const { return m_listRoom; }

    void onRemoveSendFlowerBtn() override;
    void touchSendFlowerBtn() override;
    void sendFlowerChatInletViewDidRemove() override;
    void closeSendFlowerViewController() override;
    void sendFlowerSuccess(std::int64_t flowerReceiveNum) override;

private:
    // Moves the message list's top edge below the shown strip, or gives the room back, keeping
    // the rows on screen in place (a list at its top stays at its top).
    void giveListRoomForStrip(bool shown);

    const quint64 m_uid;
    std::weak_ptr<MessageDecorator> m_chatInputDecorator;
    QPointer<SendFlowerChatInletView> m_sendFlowerChatInletView; // owned: deleted with the link
    QPointF m_beginScrollPoint;
    qreal m_listRoom = 0;
    platform::Timer m_resumeTimer;
};
