#pragma once

#include "chat/controller/RecentHandler.h"

#include <QString>

#include <cstdint>

// The link of the application rows (kind 4003, keyed "<id>_<code>") at the head of the
// conversation list's handler chain: names a row after its application, counts its unread
// application messages, acknowledges them, draws the row with the application's icon and opens
// the application's message screen (or, for three applications of other modules, their own
// screen). Every other row goes to the successor. The chat module builds the list; this library
// installs the link's maker there at start-up (install()).
class AppRecentHandler : public RecentHandler {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("RecentCell");

    using RecentHandler::RecentHandler;

    // Makes the chat module's conversation lists start their handler chains with this link.
    static void install();

    // The application's name. On "IMService.queue" only the stored record names it (a platform
    // request there would hold the IM link up): an application not stored yet shows the unknown
    // text, and the platform is asked on a global queue so the next load has the name. Elsewhere
    // the store, else the platform (which may block). Background queue.
    void updateUserInfo(const RecentInfoPtr& row) override;
    // Acknowledges the application's messages on a global queue; they are marked acknowledged
    // only when every acknowledgement reached the IM link, else only read.
    void ackRecentMessage(const RecentInfoPtr& row) override;
    void ackRecentMessages(const QList<RecentInfoPtr>& rows) override;
    // The row with the application's icon; the subscription folder's row is never one of these.
    UITableViewCell* cellRowForMessage(const RecentInfoPtr& row, UITableView* tableView) override;
    void didSelectRow(const RecentInfoPtr& row) override;
    // The row's screen, by the application's kind: friend recommendations, the gift box, the
    // received wishes, else the application's message screen. Main thread.
    void userfaceDidClickWithIndexPath(const RecentInfoPtr& row) override;

protected:
    // The unread application messages of each application row. Background queue.
    void updateOwnUnreadCounts(const QList<RecentInfoPtr>& rows) override;

private:
    static bool serves(const RecentInfoPtr& row) { return row && row->dwType == RecentInfo::AppRow; }
    static QString appName(std::uint32_t appId, const QString& appCode);
    static void acknowledge(const RecentInfo& row);
};
