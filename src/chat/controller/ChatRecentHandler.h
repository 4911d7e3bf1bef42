#pragma once

#include "chat/controller/RecentHandler.h"

// The row handler of one-to-one conversations (rows of kind 4000, keyed by the peer's user id
// in decimal): the peer's name and avatar, the unread counts and last send states of all such
// rows in one query each, the cell, the chat on a tap, the peer's home page on an avatar tap,
// and the acknowledgements.
class ChatRecentHandler : public RecentHandler {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("RecentCell");

    using RecentHandler::RecentHandler;

    // The cached record, else the server's. Blocks: background queue.
    void updateUserInfo(const RecentInfoPtr& row) override;
    void updateUnreadCount(const QList<RecentInfoPtr>& rows) override;
    void ackRecentMessage(const RecentInfoPtr& row) override;
    void ackRecentMessages(const QList<RecentInfoPtr>& rows) override;
    UITableViewCell* cellRowForMessage(const RecentInfoPtr& row, UITableView* tableView) override;
    void didSelectRow(const RecentInfoPtr& row) override;
    // A peer without a stored chat message: sent (1) and no message id.
    void updateMessageStatus(const QList<RecentInfoPtr>& rows) override;
    void userfaceDidClickWithIndexPath(const RecentInfoPtr& row) override;

private:
    static bool serves(const RecentInfoPtr& row) { return row && row->dwType == RecentInfo::FriendRow; }
};
