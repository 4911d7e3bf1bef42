#pragma once

// The conversation list of the logged-in application as the tests that meet the whole
// application read it. Main thread.
#include "chat/controller/RecentViewController.h"
#include "shell/MainTabViewController.h"

#include <QStringList>

namespace shelltest {

// The list on the chat tab (the tab's root holds it); none before a login.
inline RecentViewController* conversationList()
{
    if (!MainTabViewController::hasInstance())
        return nullptr;
    UIViewController* container = MainTabViewController::instance().recentListController();
    for (UIViewController* child : container ? container->childViewControllers() : QList<UIViewController*>())
        if (auto* found = dynamic_cast<RecentViewController*>(child))
            return found;
    return nullptr;
}

// The list's rows as "kind:key:unread", in display order; none before a login.
inline QStringList conversationRows()
{
    QStringList rows;
    if (RecentViewController* shown = conversationList())
        for (const RecentInfoPtr& row : shown->recentMessages())
            rows.append(QStringLiteral("%1:%2:%3").arg(row->dwType).arg(row->strUid).arg(row->uNofityNum));
    return rows;
}

} // namespace shelltest
