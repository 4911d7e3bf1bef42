#pragma once

#include "chat/controller/RecentHandler.h"

#include "message/ChatMsg.h"
#include "user/core/DetailUserInfo.h"

// The row handler of one-to-one conversations (rows of kind 4000, keyed by the peer's user id
// in decimal): the peer's name and avatar, the unread counts and last send states of all such
// rows in one query each, the cell, the chat on a tap, the peer's home page on an avatar tap,
// and the acknowledgements.
class ChatRecentHandler : public RecentHandler {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("RecentCell");

    using RecentHandler::RecentHandler;

    // The record in the user cache (memory, then table). A peer only the server knows is asked
    // of it without waiting: its name reaches the row, and the list's row of that peer, on the
    // main queue when the answer comes. Blocks on the table: background queue.
    void updateUserInfo(const RecentInfoPtr& row) override;
    void ackRecentMessage(const RecentInfoPtr& row) override;
    void ackRecentMessages(const QList<RecentInfoPtr>& rows) override;
    UITableViewCell* cellRowForMessage(const RecentInfoPtr& row, UITableView* tableView) override;
    void didSelectRow(const RecentInfoPtr& row) override;
    // A peer without a stored chat message: sent (1) and no message id. Only the first
    // kRowsReadAtOnce of its rows in `rows` (the list hands them in display order, so these hold
    // every such row of the first screen) are read now, in one query; the others are read when
    // their cells are made (cellRowForMessage). Blocks on the table: background queue.
    void updateMessageStatus(const QList<RecentInfoPtr>& rows) override;
    void userfaceDidClickWithIndexPath(const RecentInfoPtr& row) override;

    // More rows than one screen shows (a 568-point screen holds under nine 64.5-point rows).
    static constexpr qsizetype kRowsReadAtOnce = 20;

protected:
    void updateOwnUnreadCounts(const QList<RecentInfoPtr>& rows) override;
    // Every peer's count, read on the database's reader.
    UnreadCounts readOwnUnreadCountsAhead() override;

private:
    // The row's stored send state, asked once on a background queue and set on the main queue
    // unless a message reached the row first. Main thread.
    static void readStatusOnDemand(const RecentInfoPtr& row);
    static void takeLastMessage(RecentInfo& row, const ChatMsgPtr& message);
    static void takeUser(RecentInfo& row, const DetailUserInfo& user);
    // Main thread.
    static void nameArrived(const QPointer<RecentViewController>& list, const RecentInfoPtr& row, const DetailUserInfo& user);
    static bool serves(const RecentInfoPtr& row) { return row && row->dwType == RecentInfo::FriendRow; }
    // The rows served, each with its peer's number.
    static QList<std::pair<RecentInfo*, quint64>> servedPeers(const QList<RecentInfoPtr>& rows);
    // Each row's count by its peer; a peer without one keeps the row's.
    static void setUnreadCounts(const QList<std::pair<RecentInfo*, quint64>>& served, const QHash<quint64, int>& counts);
};
