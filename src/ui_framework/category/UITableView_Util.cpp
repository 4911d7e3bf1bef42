#include "ui_framework/category/UITableView_Util.h"

#include "uikit/UITableView.h"

void scrollsToBottom(UITableView* tableView, bool animated)
{
    // The table measures its rows at layout.
    tableView->layoutIfNeeded();
    const qreal contentHeight = tableView->contentSize().height();
    const qreal frameHeight = tableView->frame().height();
    if (contentHeight < frameHeight)
        return;
    tableView->setContentOffset(
        QPointF(tableView->contentOffset().x(), contentHeight - frameHeight + tableView->contentInset().bottom), animated);
}

void reloadDataWithoutScroll(UITableView* tableView)
{
    tableView->layoutIfNeeded();
    const qreal heightBefore = tableView->contentSize().height();
    const qreal offsetBefore = tableView->contentOffset().y();
    tableView->reloadData();
    tableView->layoutIfNeeded();
    const qreal heightAfter = tableView->contentSize().height();
    if (heightAfter > tableView->frame().height())
        tableView->setContentOffset(QPointF(0, offsetBefore + heightAfter - heightBefore));
}

void removeTableHeaderViewWithoutScroll(UITableView* tableView)
{
    tableView->layoutIfNeeded();
    const qreal heightBefore = tableView->contentSize().height();
    const qreal offsetBefore = tableView->contentOffset().y();
    // The table deletes the header view it lets go.
    tableView->setTableHeaderView(nullptr);
    tableView->layoutIfNeeded();
    const qreal heightAfter = tableView->contentSize().height();
    tableView->setContentOffset(QPointF(0, offsetBefore + heightAfter - heightBefore));
}
