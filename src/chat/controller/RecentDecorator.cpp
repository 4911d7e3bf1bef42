#include "chat/controller/RecentDecorator.h"

#include "chat/controller/RecentViewController.h"

#include "foundation/dispatch/CountedDispatch.h"

RecentDecorator::RecentDecorator(RecentViewController* controller, std::shared_ptr<RecentDecorator> previous)
    : m_controller(controller)
    , m_previous(std::move(previous))
{
}

RecentDecorator::~RecentDecorator() = default;

RecentViewController* RecentDecorator::controller() const
{
    return m_controller.data();
}

void RecentDecorator::viewDidLoad()
{
    if (m_previous)
        m_previous->viewDidLoad();
}

void RecentDecorator::viewWillAppear(bool animated)
{
    if (m_previous)
        m_previous->viewWillAppear(animated);
}

void RecentDecorator::viewDidAppear(bool animated)
{
    if (m_previous)
        m_previous->viewDidAppear(animated);
}

void RecentDecorator::viewWillDisappear(bool animated)
{
    if (m_previous)
        m_previous->viewWillDisappear(animated);
}

void RecentDecorator::viewDidDisappear(bool animated)
{
    if (m_previous)
        m_previous->viewDidDisappear(animated);
}

void RecentDecorator::historyDataDidLoad()
{
    if (m_previous)
        m_previous->historyDataDidLoad();
}

void RecentDecorator::unreadMessageChange(quint64 count)
{
    if (m_previous)
        m_previous->unreadMessageChange(count);
}

void RecentDecorator::leftHeaderButtonClick(UIButton* button)
{
    if (m_previous)
        m_previous->leftHeaderButtonClick(button);
}

void RecentDecorator::rightHeaderButtonClick(UIButton* button)
{
    if (m_previous)
        m_previous->rightHeaderButtonClick(button);
}

void RecentDecorator::updateMsgStatusObserver(const RecentInfoPtr& row, const MsgBasePtr& message)
{
    if (!row || !message)
        return;
    row->sendStatus = message->sendStatus();
    row->msgDBId = message->dbId;
    row->updateMessage(message);
}

void RecentDecorator::observeEvents(std::initializer_list<std::uint32_t> codes, Delivery delivery, EventHandler handler)
{
    QStringList names;
    for (const std::uint32_t code : codes)
        names.append(QString::number(code));
    // The registrations go with the link's observers, before the rest of the link, so `this`
    // outlives every call on the posting thread.
    observers().addObserver(names, [this, delivery, handler](const platform::Notification& notification) {
        const UiNotification* event = UiNotification::from(notification);
        if (!event)
            return;
        if (delivery == Delivery::PostingThread) {
            handler(*this, *event);
            return;
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [weak = weak_from_this(), event = *event, handler] {
            if (const std::shared_ptr<RecentDecorator> self = weak.lock())
                handler(*self, event);
        });
    });
}
