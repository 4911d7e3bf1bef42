#include "square/controller/CommunityBrowsePageViewController.h"

#include "square/controller/detail/PagedLoad.h"
#include "square/model/CommunityLists.h"
#include "square/service/group/GroupService.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/TovanePullToRefreshView.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "foundation/category/CommonMethods.h"

#include "platform/Log.h"

#include <QPointer>

void CommunityBrowsePageViewController::initContentView()
{
    ZqBasePullRefreshTableViewController::initContentView();
    UITableView* table = contentTableView();
    table->setFrame(view()->bounds());
    addRefreshHeaderView();
    addLoadMoreFooterView();
    zq_refreshControl(table)->setContainView(TovanePullToRefreshView::create(TovanePullToRefreshView::TypeCircle));
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    refreshTableView();
}

void CommunityBrowsePageViewController::refreshTableView()
{
    zq_beginRefreshing(contentTableView());
}

void CommunityBrowsePageViewController::loadData()
{
    ZqBasePullRefreshTableViewController::loadData();
    load(kFirstPage);
}

void CommunityBrowsePageViewController::loadMoreData()
{
    ZqBasePullRefreshTableViewController::loadMoreData();
    load(kNextPage);
}

void CommunityBrowsePageViewController::load(qint64 wayType)
{
    const bool first = wayType == kFirstPage;
    if (!m_groupService) {
        paged_load::end(contentTableView(), first);
        return;
    }
    if (!paged_load::mayStart(contentTableView(), first))
        return;
    if (!m_arr)
        m_arr.emplace();
    const QPointer<CommunityBrowsePageViewController> guard(this);
    requestPage(
        wayType,
        [guard, first](const Records& records, bool hasMore) {
            if (!guard)
                return;
            UITableView* table = guard->contentTableView();
            paged_load::setHasMore(table, hasMore);
            if (first)
                guard->m_arr = records;
            else
                guard->m_arr->append(records);
            table->reloadData();
            paged_load::end(table, first);
        },
        [guard, first](const QString& text) {
            LOG_INFO("--- 获取团体列表失败: %@", text);
            if (guard) {
                guard->contentTableView()->reloadData();
                paged_load::end(guard->contentTableView(), first);
            }
            ProgressHUDEx::instance().showMsg(text, false, kFailureSeconds);
        });
}

QVariant CommunityBrowsePageViewController::recordsData() const
{
    return QVariant::fromValue(m_arr.value_or(Records{}));
}

int CommunityBrowsePageViewController::numberOfSectionsInTableView(UITableView*)
{
    return m_arr ? 1 : 0;
}

int CommunityBrowsePageViewController::numberOfRowsInSection(UITableView*, int)
{
    if (!m_arr)
        return 0;
    return m_arr->isEmpty() ? 1 : int(m_arr->size());
}

qreal CommunityBrowsePageViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, recordsData()) : 0;
}

UITableViewCell* CommunityBrowsePageViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (!cellHandler())
        return ZqBasePullRefreshTableViewController::cellForRowAtIndexPath(tableView, indexPath);
    const QVariant data = m_arr && !m_arr->isEmpty() ? recordsData() : QVariant(emptyText());
    return cellHandler()->cellForRowAtIndexPath(tableView, indexPath, data);
}

void CommunityBrowsePageViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, recordsData());
}

void HotCommunityViewController::requestPage(qint64 wayType, PageBlock success, std::function<void(const QString&)> failure)
{
    groupService()->getHotCommunityListWithWayTpye(wayType, std::move(success), std::move(failure));
}

void RecommentCommunityViewController::requestPage(qint64 wayType, PageBlock success,
                                                   std::function<void(const QString&)> failure)
{
    groupService()->getRecommendCommunityListWithWayType(
        wayType,
        [success = std::move(success)](const QList<std::shared_ptr<RecommendCommunityInfo>>& list, bool hasMore) {
            Records records;
            records.reserve(list.size());
            for (const auto& item : list)
                records.append(item);
            success(records, hasMore);
        },
        std::move(failure));
}
