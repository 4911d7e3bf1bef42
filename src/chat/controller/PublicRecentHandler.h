#pragma once

#include "chat/controller/RecentHandler.h"

// The rows of the public-service accounts in the conversation list's handler chain: an account
// of type 1 has its own row (4005); the subscription accounts (4004) show in the main list as one
// folder row "订阅号" standing for the newest of them, with a red dot while the folder has news,
// and each as its own row inside the folder. Names come from the account records, unread counts
// and send states from the accounts' message store; a deregistered account's name reads
// "%@(已注销)" in grey.
class PublicRecentHandler : public RecentHandler {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("PublicRecentCell");
    static inline const QString kFolderReuseIdentifier = QStringLiteral("PublicRecentCell_Subscription");
    static inline const QString kFolderName = QStringLiteral("订阅号");
    static inline const QString kDeregisteredFormat = QStringLiteral("%@(已注销)");
    static inline const QColor kNameColour = QColor(0x20, 0x55, 0x8a);
    static inline const QColor kDeregisteredColour = QColor(0xba, 0xba, 0xba);
    static constexpr std::int64_t kDeregisteredStatus = 4;

    using RecentHandler::RecentHandler;

    // Blocks for the account record: background queue.
    void updateUserInfo(const RecentInfoPtr& row) override;
    void ackRecentMessage(const RecentInfoPtr& row) override;
    void ackRecentMessages(const QList<RecentInfoPtr>& rows) override;
    UITableViewCell* cellRowForMessage(const RecentInfoPtr& row, UITableView* tableView) override;
    UITableViewCell* cellRowForPspMessage(const RecentInfoPtr& row, UITableView* tableView) override;
    void didSelectRow(const RecentInfoPtr& row) override;
    void updateMessageStatus(const QList<RecentInfoPtr>& rows) override;
    void userfaceDidClickWithIndexPath(const RecentInfoPtr& row) override;

    static bool serves(const RecentInfoPtr& row)
    {
        return row && (row->dwType == RecentInfo::PublicServiceRow || row->dwType == RecentInfo::PublicServiceKind1Row);
    }

protected:
    void updateOwnUnreadCounts(const QList<RecentInfoPtr>& rows) override;
};
