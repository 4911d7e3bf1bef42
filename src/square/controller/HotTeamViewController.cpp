#include "square/controller/HotTeamViewController.h"

#include "square/service/group/GroupService.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/TovanePullToRefreshView.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"

#include "foundation/category/CommonMethods.h"

#include "platform/Log.h"

#include <QPointer>

void HotTeamViewController::viewDidLoad()
{
    ZqBasePullRefreshTableViewController::viewDidLoad();
    UITableView* table = contentTableView();
    table->setFrame(view()->bounds());
    addRefreshHeaderView();
    zq_refreshControl(table)->setContainView(TovanePullToRefreshView::create(TovanePullToRefreshView::TypeCircle));
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    refreshTableView();
}

void HotTeamViewController::refreshTableView()
{
    zq_beginRefreshing(contentTableView());
}

void HotTeamViewController::loadData()
{
    ZqBasePullRefreshTableViewController::loadData();
    if (!CommonMethods::isNetworkAvaible(true) || !m_service) {
        zq_endRefreshing(contentTableView());
        return;
    }
    const QPointer<HotTeamViewController> guard(this);
    m_service->getHotTeamListWithPage(
        1, kHotTeamPageSize,
        [guard](const QList<std::shared_ptr<TeamInfo>>& teams) {
            if (!guard)
                return;
            guard->m_contentArray = HotTeamLists{teams, {}};
            guard->m_entries = 1;
            guard->loadCategory();
        },
        [guard](const QString& text) {
            LOG_INFO("加载热门小组失败! msg = %@", text);
            if (guard)
                zq_endRefreshing(guard->contentTableView());
            ProgressHUDEx::instance().showMsg(text, kFailureSeconds);
        });
}

void HotTeamViewController::loadCategory()
{
    const QPointer<HotTeamViewController> guard(this);
    m_service->getTeamCategoryListWithBlock(
        [guard](const QList<std::shared_ptr<CategoryInfo>>& categories) {
            if (!guard)
                return;
            guard->m_contentArray.categories = categories;
            guard->m_entries = 2;
            guard->contentTableView()->reloadData();
            zq_endRefreshing(guard->contentTableView());
        },
        [guard](const QString& text) {
            LOG_INFO("加载小组分类失败! msg = %@", text);
            if (guard) {
                guard->contentTableView()->reloadData();
                zq_endRefreshing(guard->contentTableView());
            }
            ProgressHUDEx::instance().showMsg(text, kFailureSeconds);
        });
}

int HotTeamViewController::numberOfSectionsInTableView(UITableView*)
{
    return int(m_entries);
}

int HotTeamViewController::numberOfRowsInSection(UITableView* tableView, int section)
{
    if (m_entries < 2 || !cellHandler())
        return 0;
    return int(cellHandler()->numberOfRowsInSection(tableView, section, tableData()));
}

qreal HotTeamViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, tableData()) : 0;
}

UITableViewCell* HotTeamViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->cellForRowAtIndexPath(tableView, indexPath, tableData())
                         : ZqBasePullRefreshTableViewController::cellForRowAtIndexPath(tableView, indexPath);
}

void HotTeamViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, tableData());
}

qreal HotTeamViewController::heightForFooterInSection(UITableView*, int)
{
    return kSectionFooterHeight;
}

UIView* HotTeamViewController::viewForFooterInSection(UITableView* tableView, int)
{
    auto* footer = new UIView(QRectF(0, 0, tableView->frame().width(), kSectionFooterHeight));
    footer->setBackgroundColor(Qt::transparent);
    return footer;
}
