#include "ui_framework/controller/ZqBasePullRefreshTableViewController.h"

#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"

#include <QPointer>

void ZqBasePullRefreshTableViewController::addRefreshHeaderView()
{
    QPointer<ZqBasePullRefreshTableViewController> screen(this);
    zq_addPullToRefreshWithActionHandler(contentTableView(), [screen](ZqRefreshControl*) {
        if (screen)
            screen->loadData();
    });
}

void ZqBasePullRefreshTableViewController::addLoadMoreFooterView()
{
    QPointer<ZqBasePullRefreshTableViewController> screen(this);
    zq_addPullToLoadMoreWithActionHandler(contentTableView(), [screen](ZqRefreshControl*) {
        if (screen)
            screen->loadMoreData();
    });
}

void ZqBasePullRefreshTableViewController::loadData()
{
    if (ZqBaseControllerDecorator* decorator = decoratorController())
        decorator->loadData();
}

void ZqBasePullRefreshTableViewController::loadMoreData()
{
    if (ZqBaseControllerDecorator* decorator = decoratorController())
        decorator->loadMoreData();
}
