#pragma once

// The conversation list's rows of an application (the birthday reminders, the wishes received)
// as the birthday end-to-end programs find and tap them. Main thread.
#include "ConversationList.h"
#include "UIKitTestSupport.h"

#include "uikit/UITableView.h"

namespace secondaryapp {

// The list's row of the application's messages; none before they came.
inline RecentInfoPtr applicationRow(quint32 appId, const QString& appCode)
{
    RecentViewController* list = shelltest::conversationList();
    for (const RecentInfoPtr& row : list ? list->recentMessages() : QList<RecentInfoPtr>()) {
        if (row->dwType == RecentInfo::AppRow && row->dwAppId == appId && row->sAppCode == appCode)
            return row;
    }
    return nullptr;
}

// Scrolls the list to the row and taps it as a finger would; false when it shows no cell.
inline bool tapRow(RecentViewController* list, const RecentInfoPtr& row)
{
    UITableView* table = list->tableView();
    const int section = table->numberOfSections() - 1;
    const qsizetype index = list->recentMessages().indexOf(row);
    if (index < 0)
        return false;
    const NSIndexPath path = NSIndexPath::indexPathForRow(int(index), section);
    table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Top, false);
    UITableViewCell* cell = table->cellForRowAtIndexPath(path);
    if (!cell)
        return false;
    uikittest::tapView(cell);
    return true;
}

} // namespace secondaryapp
