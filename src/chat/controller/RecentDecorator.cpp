#include "chat/controller/RecentDecorator.h"

#include "chat/controller/RecentViewController.h"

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
