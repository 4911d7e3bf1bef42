#pragma once

#include "chat/controller/RecentHandler.h"

// The row handler of the single system-message row (kind 4002, empty key): friend and group
// requests and notices. The row has no last send state: its cell shows none.
class SystemRecentHandler : public RecentHandler {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("RecentCell");

    using RecentHandler::RecentHandler;

    void updateUserInfo(const RecentInfoPtr& row) override;
    void ackRecentMessage(const RecentInfoPtr& row) override;
    void ackRecentMessages(const QList<RecentInfoPtr>& rows) override;
    UITableViewCell* cellRowForMessage(const RecentInfoPtr& row, UITableView* tableView) override;
    void didSelectRow(const RecentInfoPtr& row) override;
    void userfaceDidClickWithIndexPath(const RecentInfoPtr& row) override;

protected:
    // Every unread system message counts.
    void updateOwnUnreadCounts(const QList<RecentInfoPtr>& rows) override;

private:
    static bool serves(const RecentInfoPtr& row) { return row && row->dwType == RecentInfo::SystemRow; }
    // Acknowledges every system message to the server, then marks them all acknowledged and read.
    static void acknowledgeAll();
    void openSystemMessages();
};
