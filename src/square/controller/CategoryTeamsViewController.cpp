#include "square/controller/CategoryTeamsViewController.h"

#include "square/cache/SquareCacheManager.h"
#include "square/controller/detail/PagedLoad.h"
#include "square/service/LifeSquareCommonAction.h"
#include "square/service/group/GroupService.h"
#include "square/view/CategoryTeamCell.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/TovanePullToRefreshView.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshControl.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "foundation/category/CommonMethods.h"

#include <QPointer>

namespace {

constexpr qint64 kCategoryTeamsFirstPage = 1;
constexpr qint64 kCategoryTeamsNextPage = 2;

} // namespace

CategoryTeamsViewController* CategoryTeamsViewController::initWithCategoryId(quint64 categoryId, const QString& categoryName)
{
    return ZqBaseViewController::create<CategoryTeamsViewController>(categoryId, categoryName);
}

CategoryTeamsViewController::CategoryTeamsViewController(quint64 categoryId, QString categoryName)
    : m_categoryId(categoryId)
    , m_categoryName(std::move(categoryName))
    , m_groupService(ZqBaseService::create<GroupService>())
{
}

CategoryTeamsViewController::~CategoryTeamsViewController() = default;

void CategoryTeamsViewController::initData()
{
    ZqBasePullRefreshTableViewController::initData();
    // The previous category's teams must not show.
    const auto shared = SquareCacheManager::instance().teamClassifyByCategoryArray();
    if (shared->count() > 0)
        shared->removeAllObjects();
}

void CategoryTeamsViewController::initNavigationHeader()
{
    ZqBasePullRefreshTableViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(m_categoryName);
}

void CategoryTeamsViewController::initContentView()
{
    ZqBasePullRefreshTableViewController::initContentView();
    UITableView* table = contentTableView();
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    addRefreshHeaderView();
    zq_refreshControl(table)->setContainView(TovanePullToRefreshView::create(TovanePullToRefreshView::TypeCircle));
    zq_beginRefreshing(table);
    addLoadMoreFooterView();
}

void CategoryTeamsViewController::loadData()
{
    ZqBasePullRefreshTableViewController::loadData();
    load(kCategoryTeamsFirstPage);
}

void CategoryTeamsViewController::loadMoreData()
{
    ZqBasePullRefreshTableViewController::loadMoreData();
    // After the last page the footer only says so; it asks nothing more.
    UITableView* table = contentTableView();
    ZqRefreshControl* control = zq_loadMoreControl(table);
    const auto* footer = control ? dynamic_cast<ZqRefreshLoadMoreContentView*>(control->containView()) : nullptr;
    if (footer && footer->loadMoreFlag() == ZqRefreshLoadMoreContentView::LoadMoreNoMoreData) {
        zq_endLoadMore(table);
        return;
    }
    load(kCategoryTeamsNextPage);
}

void CategoryTeamsViewController::load(qint64 wayType)
{
    const bool first = wayType == kCategoryTeamsFirstPage;
    if (!paged_load::mayStart(contentTableView(), first))
        return;
    const QPointer<CategoryTeamsViewController> guard(this);
    m_groupService->getTeamListWithCategory(
        m_categoryId, kPageSize, wayType,
        [guard, first](bool hasMore) {
            if (!guard)
                return;
            UITableView* table = guard->contentTableView();
            paged_load::setHasMore(table, hasMore);
            if (first)
                guard->m_teamsCache = SquareCacheManager::instance().teamClassifyByCategoryArray();
            paged_load::end(table, first);
            table->reloadData();
        },
        [guard, first](const QString& text) {
            if (guard)
                paged_load::end(guard->contentTableView(), first);
            ProgressHUDEx::instance().showDetailMsg(text, kFailureSeconds);
        });
}

std::shared_ptr<TeamInfo> CategoryTeamsViewController::teamAt(qint64 row) const
{
    return m_teamsCache && row >= 0 && row < m_teamsCache->count() ? m_teamsCache->objectAtIndex(row) : nullptr;
}

int CategoryTeamsViewController::numberOfRowsInSection(UITableView*, int)
{
    return m_teamsCache ? int(m_teamsCache->count()) : 0;
}

qreal CategoryTeamsViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return CategoryTeamCell::defaultHeight();
}

UITableViewCell* CategoryTeamsViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<CategoryTeamCell*>(tableView->dequeueReusableCellWithIdentifier(CategoryTeamCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<CategoryTeamCell>(UITableViewCellStyle::Default, CategoryTeamCell::kReuseIdentifier);
    cell->drawCellWithTeamInfo(teamAt(indexPath.row()));
    return cell;
}

void CategoryTeamsViewController::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    if (const auto team = teamAt(indexPath.row()))
        LifeSquareCommonAction::JumpToTeamHomeWithTeamId(team->teamId, team->name, this);
}
