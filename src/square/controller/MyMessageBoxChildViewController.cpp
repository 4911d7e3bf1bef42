#include "square/controller/MyMessageBoxChildViewController.h"

#include "square/controller/handler/MyMessageBoxCellHandlers.h"

#include "ui_framework/pull_refresh/TovanePullToRefreshView.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshControl.h"

#include "foundation/category/CommonMethods.h"

#include "uikit/UITableView.h"

void MyMessageBoxChildViewController::initContentView()
{
    ZqBasePullRefreshTableViewController::initContentView();
    UITableView* table = contentTableView();
    table->setFrame(view()->bounds());
    addRefreshHeaderView();
    addTableHeaderView();
    zq_refreshControl(table)->setContainView(TovanePullToRefreshView::create(TovanePullToRefreshView::TypeCircle));
    addLoadMoreFooterView();
    zq_beginRefreshing(table);
}

void MyMessageBoxChildViewController::viewDidDisappear(bool animated)
{
    ZqBasePullRefreshTableViewController::viewDidDisappear(animated);
    zq_endRefreshing(contentTableView());
}

void MyMessageBoxChildViewController::addTableHeaderView()
{
    auto* header = new UIView(QRectF(0, 0, view()->bounds().width(), kTableHeaderHeight));
    header->setBackgroundColor(Qt::transparent);
    contentTableView()->setTableHeaderView(header);
}

void MyMessageBoxChildViewController::loadData()
{
    if (!CommonMethods::isNetworkAvaible(true)) {
        zq_endRefreshing(contentTableView());
        return;
    }
    ZqBasePullRefreshTableViewController::loadData();
}

void MyMessageBoxChildViewController::loadMoreData()
{
    if (!CommonMethods::isNetworkAvaible(true)) {
        zq_endLoadMore(contentTableView());
        return;
    }
    ZqBasePullRefreshTableViewController::loadMoreData();
}

void MyMessageBoxChildViewController::refreshTableView()
{
    if (UITableView* table = contentTableView())
        zq_beginRefreshing(table);
}

int MyMessageBoxChildViewController::numberOfSectionsInTableView(UITableView*)
{
    return 1;
}

int MyMessageBoxChildViewController::numberOfRowsInSection(UITableView* tableView, int section)
{
    if (!hasContentArray() || !cellHandler())
        return 0;
    return int(cellHandler()->numberOfRowsInSection(tableView, section, m_contentArray));
}

qreal MyMessageBoxChildViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (!hasContentArray() || !cellHandler())
        return 0;
    return cellHandler()->heightForRowAtIndexPath(tableView, indexPath, m_contentArray);
}

UITableViewCell* MyMessageBoxChildViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    // Nothing more to pull up for while the box shows nothing.
    if (ZqRefreshControl* footer = zq_loadMoreControl(tableView))
        footer->setHidden(message_box_rows::countOf(m_contentArray) == 0);
    if (!hasContentArray() || !cellHandler())
        return ZqBasePullRefreshTableViewController::cellForRowAtIndexPath(tableView, indexPath);
    return cellHandler()->cellForRowAtIndexPath(tableView, indexPath, m_contentArray);
}

void MyMessageBoxChildViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (hasContentArray() && cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, m_contentArray);
}
