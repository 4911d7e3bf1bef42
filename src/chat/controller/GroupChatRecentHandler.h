#pragma once

#include "chat/controller/RecentHandler.h"

// The row handler of group conversations (rows of kind 4001, keyed by the group's text id),
// the unit-wide group among them: that one is the unit's headline conversation, shown and opened
// as announcements. Names and group types come from the stored group records (a group without
// one is asked of the group service), unread counts and last send states from the group message
// store in one query each.
class GroupChatRecentHandler : public RecentHandler {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("GroupRecentCell");
    // The IM group type of the headline conversation.
    static constexpr qint32 kHeadlineImsType = 20;

    // Whether the row is the current user's unit's headline group.
    static bool isHeadline(const RecentInfo& row);

    using RecentHandler::RecentHandler;

    // The stored record; the headline conversation without one gets its own name and type; any
    // other group without one is requested from the group service. Blocks: background queue.
    void updateUserInfo(const RecentInfoPtr& row) override;
    void ackRecentMessage(const RecentInfoPtr& row) override;
    void ackRecentMessages(const QList<RecentInfoPtr>& rows) override;
    UITableViewCell* cellRowForMessage(const RecentInfoPtr& row, UITableView* tableView) override;
    void didSelectRow(const RecentInfoPtr& row) override;
    // The row also keeps the message itself (its server id is what the IM link resumes from).
    void updateMessageStatus(const QList<RecentInfoPtr>& rows) override;
    void userfaceDidClickWithIndexPath(const RecentInfoPtr& row) override;

protected:
    void updateOwnUnreadCounts(const QList<RecentInfoPtr>& rows) override;
    // Every group's count, read on the database's reader.
    UnreadCounts readOwnUnreadCountsAhead() override;

private:
    static bool serves(const RecentInfoPtr& row) { return row && row->dwType == RecentInfo::GroupRow; }
    // Each served row's count by its group; a group without one keeps the row's.
    static void setUnreadCounts(const QList<RecentInfoPtr>& rows, const QHash<QString, int>& counts);
};
