#pragma once

// The template's methods; included by WelcomePagedListViewController.h only.

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/TovanePullToRefreshView.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshControl.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "foundation/category/CommonMethods.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

template<typename Record>
void WelcomePagedListViewController<Record>::initContentView()
{
    ZqBasePullRefreshTableViewController::initContentView();
    UITableView* table = contentTableView();
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    addRefreshHeaderView();
    auto* circle = TovanePullToRefreshView::create(TovanePullToRefreshView::TypeCircle);
    circle->setBackgroundColor(Qt::transparent);
    zq_refreshControl(table)->setContainView(circle);
    setCellHandler(makeCellHandler());
    addLoadMoreFooterView();
    view()->addSubview(emptyView());
    loadDefaultData();
}

template<typename Record>
void WelcomePagedListViewController<Record>::loadDefaultData()
{
    const QPointer<WelcomePagedListViewController> self(this);
    readStoredRecords([self](const Page& stored) {
        if (!self)
            return;
        self->m_records.append(stored);
        self->contentTableView()->reloadData();
        zq_beginRefreshing(self->contentTableView());
    });
}

template<typename Record>
void WelcomePagedListViewController<Record>::loadData()
{
    ZqBasePullRefreshTableViewController::loadData();
    if (!CommonMethods::isNetworkAvaible(true)) {
        zq_endRefreshing(contentTableView());
        return;
    }
    const QPointer<WelcomePagedListViewController> self(this);
    requestFirstPage(
        [self](const Page& page, bool full) {
            if (self)
                self->pageArrived(page, full, true);
        },
        [self](const QString&) {
            if (self)
                self->pageFailed(true);
        });
}

template<typename Record>
void WelcomePagedListViewController<Record>::loadMoreData()
{
    ZqBasePullRefreshTableViewController::loadMoreData();
    if (!CommonMethods::isNetworkAvaible(true)) {
        zq_endLoadMore(contentTableView());
        return;
    }
    const QPointer<WelcomePagedListViewController> self(this);
    requestNextPage(
        [self](const Page& page, bool full) {
            if (self)
                self->pageArrived(page, full, false);
        },
        [self](const QString&) {
            if (self)
                self->pageFailed(false);
        });
}

template<typename Record>
void WelcomePagedListViewController<Record>::pageArrived(const Page& page, bool full, bool firstPage)
{
    UITableView* table = contentTableView();
    if (firstPage) {
        m_records = page;
        table->reloadData();
    } else {
        m_records.append(page);
        if (!page.isEmpty())
            table->reloadData();
    }
    if (!page.isEmpty())
        storeRecords(page);
    stopShowLoading();
    zq_setLoadMoreFlag(table, full ? ZqRefreshLoadMoreContentView::LoadMoreAvailable
                                   : ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
    if (firstPage)
        zq_endRefreshing(table);
    else
        zq_endLoadMore(table);
}

template<typename Record>
void WelcomePagedListViewController<Record>::pageFailed(bool firstPage)
{
    if (firstPage)
        zq_endRefreshing(contentTableView());
    else
        zq_endLoadMore(contentTableView());
    // The request's own text is not for the user.
    if (!m_records.isEmpty()) {
        ProgressHUDEx::instance().showDetailMsg(failureText(), kFailureSeconds);
        return;
    }
    stopShowLoading();
    emptyLabel()->setText(QString());
}

template<typename Record>
void WelcomePagedListViewController<Record>::stopShowLoading()
{
    if (!m_records.isEmpty()) {
        emptyView()->setHidden(true);
        return;
    }
    emptyView()->setHidden(false);
    emptyLabel()->setText(QString());
    if (rowCount() > 0)
        view()->bringSubviewToFront(contentTableView());
}

template<typename Record>
UIView* WelcomePagedListViewController<Record>::emptyView()
{
    if (m_emptyView)
        return m_emptyView;
    const QRectF tableFrame = contentTableView()->frame();
    m_emptyView = new UIView(tableFrame);
    m_emptyView->setClipsToBounds(true);
    m_emptyView->setBackgroundColor(Qt::transparent);
    m_emptyLabel = new UILabel(QRectF(0, view()->frame().height() / 2 - tableFrame.y(), tableFrame.width(), 25));
    m_emptyLabel->setFont(UIFont::systemFontOfSize(16));
    m_emptyLabel->setTextColor(Qt::gray);
    m_emptyLabel->setTextAlignment(NSTextAlignment::Center);
    m_emptyLabel->setBackgroundColor(Qt::transparent);
    m_emptyLabel->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin | UIViewAutoresizingFlag::FlexibleRightMargin
                                      | UIViewAutoresizingFlag::FlexibleTopMargin
                                      | UIViewAutoresizingFlag::FlexibleBottomMargin);
    m_emptyLabel->setText(loadingText());
    m_emptyView->addSubview(m_emptyLabel);
    return m_emptyView;
}

template<typename Record>
UILabel* WelcomePagedListViewController<Record>::emptyLabel()
{
    emptyView();
    return m_emptyLabel;
}

template<typename Record>
int WelcomePagedListViewController<Record>::numberOfRowsInSection(UITableView*, int)
{
    return rowCount();
}

template<typename Record>
qreal WelcomePagedListViewController<Record>::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, rowData(indexPath.row())) : 0;
}

template<typename Record>
UITableViewCell* WelcomePagedListViewController<Record>::cellForRowAtIndexPath(UITableView* tableView,
                                                                               const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->cellForRowAtIndexPath(tableView, indexPath, rowData(indexPath.row()))
                         : ZqBasePullRefreshTableViewController::cellForRowAtIndexPath(tableView, indexPath);
}

template<typename Record>
void WelcomePagedListViewController<Record>::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, rowData(indexPath.row()));
}
