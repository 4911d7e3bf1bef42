#include "news/controller/NewsViewController.h"

#include "news/service/NewsService.h"
#include "news/view/NewsCellHandlers.h"

#include "ui_framework/controller/CustomTabViewControllerDelegate.h"

NewsViewController::~NewsViewController()
{
    // The list lives in the cache: a closed topic page leaves the next one an empty list.
    if (m_newsArray)
        m_newsArray->removeAllObjects();
}

void NewsViewController::initData()
{
    ZqBasePullRefreshTableViewController::initData();
    m_newsService = ZqBaseService::create<NewsService>();
}

void NewsViewController::viewWillAppear(bool animated)
{
    ZqBasePullRefreshTableViewController::viewWillAppear(animated);
    // Items opened meanwhile show read.
    if (UITableView* table = contentTableView())
        table->reloadData();
}

void NewsViewController::viewDidAppear(bool animated)
{
    ZqBasePullRefreshTableViewController::viewDidAppear(animated);
    tellTabBarControllerViewControllerWillApappear(this);
}

void NewsViewController::viewWillDisappear(bool animated)
{
    tellTabBarControllerViewControllerWillDispAppear(this);
    ZqBasePullRefreshTableViewController::viewWillDisappear(animated);
}

int NewsViewController::rowCountForItems(qsizetype itemCount, bool pagingEnded)
{
    if (itemCount == 0)
        return 1;
    if (!pagingEnded && itemCount >= 21 && itemCount % 10 == 1)
        return int(itemCount - 1);
    return int(itemCount);
}

QVariant NewsViewController::tableData() const
{
    return NewsCellHandler::dataOf(m_newsArray);
}

int NewsViewController::numberOfSectionsInTableView(UITableView* /*tableView*/)
{
    return m_newsArray ? 1 : 0;
}

int NewsViewController::numberOfRowsInSection(UITableView* /*tableView*/, int /*section*/)
{
    return m_newsArray ? rowCountForItems(m_newsArray->count(), m_pagingEnded) : 0;
}

qreal NewsViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, tableData()) : 0;
}

UITableViewCell* NewsViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (!cellHandler())
        return ZqBasePullRefreshTableViewController::cellForRowAtIndexPath(tableView, indexPath);
    return cellHandler()->cellForRowAtIndexPath(tableView, indexPath, tableData());
}

void NewsViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, tableData());
}
