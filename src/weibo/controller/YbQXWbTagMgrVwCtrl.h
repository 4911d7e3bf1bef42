#pragma once

#include "weibo/controller/TagSelectViewController.h"

// The user's topic manager: the topic screen whose tap opens the topic's page (where the user
// may collect or uncollect it) and keeps the list as it is. Main thread.
class YbQXWbTagMgrVwCtrl : public TagSelectViewController {
public:
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
};
