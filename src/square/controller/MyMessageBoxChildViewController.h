#pragma once

#include "ui_framework/controller/ZqBasePullRefreshTableViewController.h"

#include <QVariant>

// One page of "我的消息": a pull-to-refresh table of one message box, loaded by its box
// decorator and drawn by its chain (the empty row, then the box's rows). It shows nothing until
// a load succeeded; from then on `contentArray` is the box's cache list itself. Main thread.
class MyMessageBoxChildViewController : public ZqBasePullRefreshTableViewController {
public:
    static constexpr qreal kTableHeaderHeight = 24;

    // The table fills the page, with a 24-point clear header, pull-down and pull-up; then the
    // first load starts.
    void initContentView() override;
    // Leaving the screen ends a running refresh: an answer that comes later still fills the list.
    void viewDidDisappear(bool animated) override;

    // Offline each ends its animation at once (the network toast shows); else the decorator loads.
    void loadData() override;
    void loadMoreData() override;
    // Starts a refresh as if pulled.
    void refreshTableView();
    void addTableHeaderView();

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    // The box's list (message_box_rows::dataOf); null before the first successful load.
    const QVariant& contentArray() const { return m_contentArray; }
    void setContentArray(const QVariant& list) { m_contentArray = list; }
    bool hasContentArray() const { return m_contentArray.isValid(); }

private:
    QVariant m_contentArray;
};
