#pragma once

#include "message/MsgBase.h"

#include "platform/NotificationCenter.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>

class MessageViewController;
class UiNotification;
class UIImageView;
class UIView;
class UIScrollView;
class UIViewController;

// One link of a chat screen's decorator chain. Every operation of the base passes the same call
// on to previousDecorator() (the next link towards the end of the chain) and does nothing at
// the end. A subclass overrides an operation and, as a rule, calls the base first, so a call
// reaches the end of the chain first and the links do their own work from the end back to the
// head. The screen owns the head, each link owns the next, every link holds the screen weakly.
// Links are shared so that work queued on other threads can hold a link weakly.
class MessageDecorator : public std::enable_shared_from_this<MessageDecorator> {
public:
    MessageDecorator() = default;
    virtual ~MessageDecorator();
    MessageDecorator(const MessageDecorator&) = delete;
    MessageDecorator& operator=(const MessageDecorator&) = delete;

    virtual void viewDidLoad();
    virtual void viewWillAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewDidDisappear(bool animated);
    virtual void removeFromParentViewController();
    virtual void didReceiveMemoryWarning();
    virtual void scrollViewWillBeginDragging(UIScrollView* scrollView);
    virtual void scrollViewDidScroll(UIScrollView* scrollView);
    virtual void scrollViewDidEndDecelerating(UIScrollView* scrollView);
    virtual void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate);
    virtual void scrollViewDidScrollToTop(UIScrollView* scrollView);
    virtual void didBeginLoadData();
    virtual void didEndLoadData();
    virtual void rightHeaderButtonClick();
    virtual void avatarDidClickOnMessage(const MsgBasePtr& message);
    virtual void stopPlayAudio();
    // True when a link has filled the avatar itself; false at the end of the chain.
    virtual bool setAvatarImageViewCustomized(UIView* avatar, const MsgBasePtr& message);
    // The delete path's conversation upkeep; called on a background queue, so no views.
    virtual void notifyRecentChange(const MsgBasePtr& newest);
    virtual void checkRecentLastMessage(const MsgBasePtr& deleted);

    MessageDecorator* previousDecorator() const { return m_previous.get(); }
    void setPreviousDecorator(std::shared_ptr<MessageDecorator> previous) { m_previous = std::move(previous); }
    MessageViewController* controller() const;
    void setController(MessageViewController* controller);

protected:
    // Observes an event posted on any queue; `handle` gets the whole event on the main queue,
    // and only while this link lives, so it may use `this`.
    [[nodiscard]] platform::ObserverToken observeEventOnMain(std::uint32_t code,
                                                             std::function<void(const UiNotification& event)> handle);

private:
    std::shared_ptr<MessageDecorator> m_previous;
    QPointer<UIViewController> m_controller; // not owned: the screen owns the chain
};
