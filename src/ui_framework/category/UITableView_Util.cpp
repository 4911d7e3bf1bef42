#include "ui_framework/category/UITableView_Util.h"

#include "uikit/UITableView.h"

#include <algorithm>

void scrollsToBottom(UITableView* tableView, bool animated)
{
    // The table measures its rows at layout.
    tableView->layoutIfNeeded();
    // Content under a top inset (a strip over the list) starts below it.
    const qreal contentHeight = tableView->contentSize().height() + tableView->contentInset().top;
    const qreal frameHeight = tableView->frame().height();
    if (contentHeight < frameHeight)
        return;
    tableView->setContentOffset(
        QPointF(tableView->contentOffset().x(), tableView->contentSize().height() - frameHeight + tableView->contentInset().bottom),
        animated);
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
    // The rows on screen stay where they were; content that no longer reaches above the table
    // starts at its top instead of below a gap.
    tableView->setContentOffset(QPointF(0, std::max(offsetBefore + heightAfter - heightBefore, -tableView->contentInset().top)));
}
