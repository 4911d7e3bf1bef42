#pragma once

#include "chat/view/RecentCell.h"

#include "message/RecentInfo.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class RecentViewController;
class UITableView;
class UITableViewCell;

// One link of the conversation list's row-handler chain. Each handler serves the rows of its
// own kinds (fills their names, unread counts and send states, makes their cells, opens their
// conversations) and passes every other row to successor(); the batch operations handle the
// handler's own rows of the list and always pass the whole list on. The base passes
// everything on and answers no cell at the end.
//
// The list owns the first handler, each handler owns its successor, every handler holds the
// list weakly. A handler is the delegate of the cells it makes.
//
// Threads: updateUserInfo, updateUnreadCount and updateMessageStatus run on a background queue
// (the list's loading, or a decorator computing a row for a new message) on rows the main thread
// does not hold yet; they must not touch views or the list's rows. The acknowledgements run
// their work on a background queue themselves. Everything else: main thread.
class RecentHandler : public RecentCellDelegate {
public:
    RecentHandler(RecentViewController* controller, std::unique_ptr<RecentHandler> successor);
    ~RecentHandler() override;
    RecentHandler(const RecentHandler&) = delete;
    RecentHandler& operator=(const RecentHandler&) = delete;

    // Fills the row's name (and avatar number or group type). Background queue.
    virtual void updateUserInfo(const RecentInfoPtr& row);
    // Sets the unread counts of the chain's rows from the message store, each handler's own in
    // turn. Background queue.
    void updateUnreadCount(const QList<RecentInfoPtr>& rows);
    // What was read ahead of a list's rows: sets their unread counts.
    using UnreadCounts = std::function<void(const QList<RecentInfoPtr>& rows)>;
    // For a load of the whole list, whose rows are read meanwhile: reads what the chain's
    // handlers can count ahead of the rows and answers what sets every row's count, as
    // updateUnreadCount() would. Background queue.
    UnreadCounts readUnreadCountsAhead();
    // Acknowledges the conversation's messages to the server and marks them read.
    virtual void ackRecentMessage(const RecentInfoPtr& row);
    // For each of the handler's rows with unread messages: unread 0 and the acknowledgement.
    virtual void ackRecentMessages(const QList<RecentInfoPtr>& rows);
    // The row's configured cell (the table takes it); none when no handler serves the row.
    virtual UITableViewCell* cellRowForMessage(const RecentInfoPtr& row, UITableView* tableView);
    // The list's one row standing for the subscription folder; none but from its handler.
    virtual UITableViewCell* cellRowForPspMessage(const RecentInfoPtr& row, UITableView* tableView);
    // Opens the row's conversation.
    virtual void didSelectRow(const RecentInfoPtr& row);
    // Sets sendStatus and msgDBId of the handler's rows from their last stored message.
    // Background queue.
    virtual void updateMessageStatus(const QList<RecentInfoPtr>& rows);

    // The cells' events: an avatar tap does nothing in the base (not passed on); a time change
    // sorts the list's rows and reloads its table.
    void userfaceDidClickWithIndexPath(const RecentInfoPtr& row) override;
    void recentTimeDidChange(RecentCell* cell) override;

    RecentViewController* controller() const;
    RecentHandler* successor() const { return m_successor.get(); }

protected:
    // Sets the counts of the handler's own rows (the base has none).
    virtual void updateOwnUnreadCounts(const QList<RecentInfoPtr>& rows);
    // Reads the counts of the handler's own kinds ahead of the rows. The base reads nothing
    // ahead: its answer runs updateOwnUnreadCounts() when the rows come.
    virtual UnreadCounts readOwnUnreadCountsAhead();
    // The list, to be tested on the main thread only; may be taken on any thread.
    QPointer<RecentViewController> weakController() const { return m_controller; }

private:
    QPointer<RecentViewController> m_controller; // not owned: the list owns the chain
    std::unique_ptr<RecentHandler> m_successor;
};
