#pragma once

#include "message/MsgBase.h"
#include "message/RecentInfo.h"

#include "foundation/event/NotificationObservers.h"
#include "foundation/event/UiNotification.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

class RecentViewController;
class UIButton;

// One link of the conversation list's decorator chain. The list sends its lifecycle, header
// button and unread-total events to the head of the chain; every operation of the base passes
// the same call on to previousDecorator() and does nothing at the end. A subclass overrides an
// operation, calls the base and adds its work; it watches the message services and hands rows
// to the list (addNewRecentMessage on the main queue).
//
// The list owns the head, each link owns its previous link, every link holds the list weakly.
// Links are shared so that work queued on other threads can hold a link weakly; make them with
// make(), which registers the link's notifications once it is shared. The observers kept in
// observers() go with the link. Main thread, except where said.
class RecentDecorator : public std::enable_shared_from_this<RecentDecorator> {
public:
    // Builds a link for the list after `previous` and calls its registerNotification().
    template<typename T, typename... Args>
    static std::shared_ptr<T> make(RecentViewController* controller, std::shared_ptr<RecentDecorator> previous, Args&&... args)
    {
        auto link = std::make_shared<T>(controller, std::move(previous), std::forward<Args>(args)...);
        link->registerNotification();
        return link;
    }

    RecentDecorator(RecentViewController* controller, std::shared_ptr<RecentDecorator> previous);
    virtual ~RecentDecorator();
    RecentDecorator(const RecentDecorator&) = delete;
    RecentDecorator& operator=(const RecentDecorator&) = delete;

    virtual void viewDidLoad();
    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool animated);
    // The stored rows are in the list and the IM connection has been allowed.
    virtual void historyDataDidLoad();
    // The list's unread total changed to `count`.
    virtual void unreadMessageChange(quint64 count);
    virtual void leftHeaderButtonClick(UIButton* button);
    virtual void rightHeaderButtonClick(UIButton* button);
    // Where a link observes what it needs (nothing in the base); called once by make().
    virtual void registerNotification() {}

    // Makes a row built from `message` show the message's send state and follow it. Any thread,
    // on a row the list does not hold yet.
    static void updateMsgStatusObserver(const RecentInfoPtr& row, const MsgBasePtr& message);

    RecentViewController* controller() const;
    RecentDecorator* previousDecorator() const { return m_previous.get(); }

protected:
    NotificationObservers& observers() { return m_observers; }

    // Where an observed UI event is handled. The list is only touched on the main queue; an event
    // whose work starts in the background (a row filled off the main thread) is taken where it
    // was posted.
    enum class Delivery { MainQueue, PostingThread };

    // Calls `handler` with each of the UI events `codes`, which any thread may post: on the main
    // queue while this link lives, or at once on the posting thread. For registerNotification().
    template<typename Link>
    void observeEvents(std::initializer_list<std::uint32_t> codes, void (Link::*handler)(const UiNotification&),
                       Delivery delivery = Delivery::MainQueue)
    {
        observeEvents(codes, delivery, [handler](RecentDecorator& link, const UiNotification& event) {
            (static_cast<Link&>(link).*handler)(event);
        });
    }

private:
    using EventHandler = std::function<void(RecentDecorator&, const UiNotification&)>;
    void observeEvents(std::initializer_list<std::uint32_t> codes, Delivery delivery, EventHandler handler);

    QPointer<RecentViewController> m_controller; // not owned: the list owns the chain
    std::shared_ptr<RecentDecorator> m_previous;
    NotificationObservers m_observers; // last: no notice arrives while the rest goes
};
