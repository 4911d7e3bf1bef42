#include "backpack/SendFlowerDecorator.h"

#include "backpack/core/BackPackInterface.h"

#include "chat/ChatScreens.h"
#include "chat/controller/ChatInputDecorator.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIScrollView.h"
#include "uikit/UITableView.h"
#include "chat/controller/MessageViewController.h"

#include "platform/DispatchQueue.h"

#include <algorithm>

using namespace std::chrono_literals;

void SendFlowerDecorator::install()
{
    ChatScreens::setSendFlowerLinkMaker([](std::uint64_t uid, const std::shared_ptr<MessageDecorator>& input) {
        auto link = std::make_shared<SendFlowerDecorator>(uid);
        link->setChatInputDecorator(input);
        return std::shared_ptr<MessageDecorator>(std::move(link));
    });
}

SendFlowerDecorator::SendFlowerDecorator(quint64 uid)
    : m_uid(uid)
{
}

SendFlowerDecorator::~SendFlowerDecorator()
{
    if (m_sendFlowerChatInletView) {
        m_sendFlowerChatInletView->deleteAllTimer();
        delete m_sendFlowerChatInletView.data();
    }
}

void SendFlowerDecorator::viewDidLoad()
{
    MessageDecorator::viewDidLoad();
    if (MessageViewController* chat = controller())
        placeSendFlowerChatInletView(chat->view());
}

void SendFlowerDecorator::viewWillAppear(bool animated)
{
    MessageDecorator::viewWillAppear(animated);
    // Not when the view loads: the links that load after this one lay the message list out.
    if (m_sendFlowerChatInletView && !m_sendFlowerChatInletView->isHidden())
        giveListRoomForStrip(true);
}

void SendFlowerDecorator::placeSendFlowerChatInletView(UIView* chatView)
{
    if (m_sendFlowerChatInletView)
        return;
    m_sendFlowerChatInletView = new SendFlowerChatInletView(
        QRectF(0, gNavigationHeaderHeight + 5, chatView->bounds().width(), SendFlowerChatInletView::kHeight), m_uid);
    m_sendFlowerChatInletView->setDelegate(this);
    chatView->addSubview(m_sendFlowerChatInletView);
}

void SendFlowerDecorator::viewWillDisappear(bool animated)
{
    MessageDecorator::viewWillDisappear(animated);
    if (m_sendFlowerChatInletView)
        m_sendFlowerChatInletView->stopPlayAudioMessage();
}

void SendFlowerDecorator::scrollViewWillBeginDragging(UIScrollView* scrollView)
{
    MessageDecorator::scrollViewWillBeginDragging(scrollView);
    m_beginScrollPoint = scrollView->contentOffset();
}

void SendFlowerDecorator::scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate)
{
    MessageDecorator::scrollViewDidEndDragging(scrollView, willDecelerate);
    if (pullShowsStrip(m_beginScrollPoint.y() - scrollView->contentOffset().y()))
        showSendFlowerChatInletView();
}

void SendFlowerDecorator::showSendFlowerChatInletView()
{
    SendFlowerChatInletView* strip = m_sendFlowerChatInletView;
    if (!strip || !strip->isHidden())
        return;
    QRectF frame = strip->frame();
    frame.moveTop(gNavigationHeaderHeight + 5);
    strip->setFrame(frame);
    strip->setHidden(false);
    giveListRoomForStrip(true);
    strip->goOnSendFlowerBtnTimer();
}

void SendFlowerDecorator::hideSendFlowerChatInletView()
{
    const QPointer<SendFlowerChatInletView> strip = m_sendFlowerChatInletView;
    if (!strip)
        return;
    UIView::animate(
        kHideSeconds,
        [strip] {
            QRectF frame = strip->frame();
            frame.moveTop(0);
            strip->setFrame(frame);
        },
        [this, strip](bool) {
            if (!strip)
                return;
            strip->setHidden(true);
            giveListRoomForStrip(false);
        });
}

void SendFlowerDecorator::giveListRoomForStrip(bool shown)
{
    MessageViewController* chat = controller();
    UITableView* table = chat && chat->isViewLoaded() ? chat->tableView() : nullptr;
    if (!table)
        return;
    const SendFlowerChatInletView* strip = m_sendFlowerChatInletView;
    const bool showing = shown && strip && strip->superview() == chat->view();
    QRectF frame = table->frame();
    const qreal listTop = frame.top() - m_listRoom; // where the list starts without the strip
    const qreal room = showing ? std::max<qreal>(0, strip->frame().bottom() - listTop) : 0;
    const qreal change = room - m_listRoom;
    if (change == 0)
        return;
    // The list itself starts below the strip, not only its content: in a long conversation the
    // rows scrolled to the top of the list would otherwise pass under the flower button, which
    // hangs where one's own avatars are. The rows on screen stay where they are, and a list at its
    // top stays there.
    const qreal top = -table->contentInset().top;
    const bool atTop = table->contentOffset().y() <= top;
    frame.setTop(frame.top() + change);
    m_listRoom = room;
    table->setFrame(frame);
    const qreal lowest = std::max(top, table->contentSize().height() + table->contentInset().bottom - frame.height());
    const qreal offset = atTop ? top : std::clamp(table->contentOffset().y() + change, top, lowest);
    table->setContentOffset(QPointF(table->contentOffset().x(), offset), false);
}

void SendFlowerDecorator::sendFlowerChatInletViewDidRemove()
{
    giveListRoomForStrip(false);
}

void SendFlowerDecorator::onRemoveSendFlowerBtn()
{
    hideSendFlowerChatInletView();
}

void SendFlowerDecorator::touchSendFlowerBtn()
{
    if (auto* input = dynamic_cast<ChatInputDecorator*>(chatInputDecorator().get()))
        input->dismissKeyBoard();
    if (const auto backpack = BackPackInterface::backPackInterface())
        backpack->sendFlowerWithUid(m_uid, QString(), controller(), this);
}

void SendFlowerDecorator::closeSendFlowerViewController()
{
    if (m_sendFlowerChatInletView)
        m_sendFlowerChatInletView->goOnSendFlowerBtnTimer();
}

void SendFlowerDecorator::sendFlowerSuccess(std::int64_t)
{
    // The success toast stays up for 2.5 s; the countdown waits for it.
    m_resumeTimer.start(platform::DispatchQueue::main(), 2500ms, false, [this] {
        if (m_sendFlowerChatInletView)
            m_sendFlowerChatInletView->goOnSendFlowerBtnTimer();
    });
}
