#include "chat/controller/MessageDecorator.h"

#include "chat/controller/MessageViewController.h"

#include "foundation/event/UiNotification.h"

#include "platform/DispatchQueue.h"

MessageDecorator::~MessageDecorator() = default;

MessageViewController* MessageDecorator::controller() const
{
    return static_cast<MessageViewController*>(m_controller.data());
}

void MessageDecorator::setController(MessageViewController* controller)
{
    m_controller = controller;
}

platform::ObserverToken MessageDecorator::observeEventOnMain(std::uint32_t code,
                                                             std::function<void(const UiNotification& event)> handle)
{
    std::weak_ptr<MessageDecorator> weak = weak_from_this();
    return platform::NotificationCenter::defaultCenter().addObserver(
        QString::number(code), [weak, handle = std::move(handle)](const platform::Notification& notification) {
            const UiNotification* event = UiNotification::from(notification);
            if (!event)
                return;
            platform::DispatchQueue::main()->async([weak, handle, copy = *event] {
                if (const std::shared_ptr<MessageDecorator> alive = weak.lock())
                    handle(copy);
            });
        });
}

void MessageDecorator::viewDidLoad()
{
    if (m_previous)
        m_previous->viewDidLoad();
}

void MessageDecorator::viewWillAppear(bool animated)
{
    if (m_previous)
        m_previous->viewWillAppear(animated);
}

void MessageDecorator::viewWillDisappear(bool animated)
{
    if (m_previous)
        m_previous->viewWillDisappear(animated);
}

void MessageDecorator::viewDidAppear(bool animated)
{
    if (m_previous)
        m_previous->viewDidAppear(animated);
}

void MessageDecorator::viewDidDisappear(bool animated)
{
    if (m_previous)
        m_previous->viewDidDisappear(animated);
}

void MessageDecorator::removeFromParentViewController()
{
    if (m_previous)
        m_previous->removeFromParentViewController();
}

void MessageDecorator::didReceiveMemoryWarning()
{
    if (m_previous)
        m_previous->didReceiveMemoryWarning();
}

void MessageDecorator::scrollViewWillBeginDragging(UIScrollView* scrollView)
{
    if (m_previous)
        m_previous->scrollViewWillBeginDragging(scrollView);
}

void MessageDecorator::scrollViewDidScroll(UIScrollView* scrollView)
{
    if (m_previous)
        m_previous->scrollViewDidScroll(scrollView);
}

void MessageDecorator::scrollViewDidEndDecelerating(UIScrollView* scrollView)
{
    if (m_previous)
        m_previous->scrollViewDidEndDecelerating(scrollView);
}

void MessageDecorator::scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate)
{
    if (m_previous)
        m_previous->scrollViewDidEndDragging(scrollView, willDecelerate);
}

void MessageDecorator::scrollViewDidScrollToTop(UIScrollView* scrollView)
{
    if (m_previous)
        m_previous->scrollViewDidScrollToTop(scrollView);
}

void MessageDecorator::didBeginLoadData()
{
    if (m_previous)
        m_previous->didBeginLoadData();
}

void MessageDecorator::didEndLoadData()
{
    if (m_previous)
        m_previous->didEndLoadData();
}

void MessageDecorator::rightHeaderButtonClick()
{
    if (m_previous)
        m_previous->rightHeaderButtonClick();
}

void MessageDecorator::avatarDidClickOnMessage(const MsgBasePtr& message)
{
    if (m_previous)
        m_previous->avatarDidClickOnMessage(message);
}

void MessageDecorator::stopPlayAudio()
{
    if (m_previous)
        m_previous->stopPlayAudio();
}

bool MessageDecorator::setAvatarImageViewCustomized(UIView* avatar, const MsgBasePtr& message)
{
    return m_previous ? m_previous->setAvatarImageViewCustomized(avatar, message) : false;
}

void MessageDecorator::notifyRecentChange(const MsgBasePtr& newest)
{
    if (m_previous)
        m_previous->notifyRecentChange(newest);
}

void MessageDecorator::checkRecentLastMessage(const MsgBasePtr& deleted)
{
    if (m_previous)
        m_previous->checkRecentLastMessage(deleted);
}
