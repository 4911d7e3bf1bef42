#pragma once

#include "ui_framework/controller/ZqBaseTableViewController.h"

// A table screen that can refresh by a pull down and load the next page by a pull up. It does
// not attach either control by itself: the subclass or a decorator calls addRefreshHeaderView()
// and addLoadMoreFooterView() while it sets the view up.
class ZqBasePullRefreshTableViewController : public ZqBaseTableViewController {
public:
    // A pull-down control whose action sends loadData() to this screen while it lives.
    void addRefreshHeaderView();
    // A pull-up control whose action sends loadMoreData() to this screen while it lives.
    void addLoadMoreFooterView();

    // Reload from the first page, load the next page: the base passes each to the head
    // decorator. Subclasses that load by themselves override them.
    virtual void loadData();
    virtual void loadMoreData();
};
