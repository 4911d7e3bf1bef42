#include "chat/controller/RecentHandler.h"

#include "chat/controller/RecentMessages.h"
#include "chat/controller/RecentViewController.h"

RecentHandler::RecentHandler(RecentViewController* controller, std::unique_ptr<RecentHandler> successor)
    : m_controller(controller)
    , m_successor(std::move(successor))
{
}

RecentHandler::~RecentHandler() = default;

RecentViewController* RecentHandler::controller() const
{
    return m_controller.data();
}

void RecentHandler::updateUserInfo(const RecentInfoPtr& row)
{
    if (m_successor)
        m_successor->updateUserInfo(row);
}

void RecentHandler::updateUnreadCount(const QList<RecentInfoPtr>& rows)
{
    updateOwnUnreadCounts(rows);
    if (m_successor)
        m_successor->updateUnreadCount(rows);
}

RecentHandler::UnreadCounts RecentHandler::readUnreadCountsAhead()
{
    UnreadCounts own = readOwnUnreadCountsAhead();
    UnreadCounts others = m_successor ? m_successor->readUnreadCountsAhead() : UnreadCounts();
    return [own = std::move(own), others = std::move(others)](const QList<RecentInfoPtr>& rows) {
        own(rows);
        if (others)
            others(rows);
    };
}

void RecentHandler::updateOwnUnreadCounts(const QList<RecentInfoPtr>&) {}

RecentHandler::UnreadCounts RecentHandler::readOwnUnreadCountsAhead()
{
    return [this](const QList<RecentInfoPtr>& rows) { updateOwnUnreadCounts(rows); };
}

void RecentHandler::ackRecentMessage(const RecentInfoPtr& row)
{
    if (m_successor)
        m_successor->ackRecentMessage(row);
}

void RecentHandler::ackRecentMessages(const QList<RecentInfoPtr>& rows)
{
    if (m_successor)
        m_successor->ackRecentMessages(rows);
}

UITableViewCell* RecentHandler::cellRowForMessage(const RecentInfoPtr& row, UITableView* tableView)
{
    return m_successor ? m_successor->cellRowForMessage(row, tableView) : nullptr;
}

UITableViewCell* RecentHandler::cellRowForPspMessage(const RecentInfoPtr& row, UITableView* tableView)
{
    return m_successor ? m_successor->cellRowForPspMessage(row, tableView) : nullptr;
}

void RecentHandler::didSelectRow(const RecentInfoPtr& row)
{
    if (m_successor)
        m_successor->didSelectRow(row);
}

void RecentHandler::updateMessageStatus(const QList<RecentInfoPtr>& rows)
{
    if (m_successor)
        m_successor->updateMessageStatus(rows);
}

void RecentHandler::userfaceDidClickWithIndexPath(const RecentInfoPtr&) {}

void RecentHandler::recentTimeDidChange(RecentCell*)
{
    RecentViewController* list = controller();
    if (!list)
        return;
    sortRecentMessages(list->recentMessages());
    list->tableView()->reloadData();
}
