// The group list's search over the group store and the list events that keep its sections in
// step.
#include "group/controller/GroupListViewController.h"

#include "group/controller/detail/GroupScreens.h"
#include "group/core/GroupInterface.h"

#include "ui_framework/controller/ListSearch.h"
#include "ui_framework/controller/ZqBaseCellHandler.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "platform/DispatchQueue.h"

#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

namespace {

constexpr std::int64_t kStatusOk = 200;

} // namespace

void GroupListViewController::createSearchCtrl()
{
    m_searchGroupController = list_search::makeSearch(m_searchGroupBar.data(), this, m_searchResultLabel);
}

void GroupListViewController::releaseSearchCtrl()
{
    if (m_searchGroupBar && m_searchGroupController)
        list_search::detach(*m_searchGroupController);
}

ZqBaseCellHandler* GroupListViewController::searchCellHandler()
{
    if (!m_searchCellHandler) {
        const auto groups = GroupInterface::singleton();
        ZqBaseCellHandler* handler = groups ? groups->groupSearchCellHandlerWithController(this) : nullptr;
        m_searchCellHandler.reset(handler ? handler : new ZqBaseCellHandler(this, nullptr));
    }
    return m_searchCellHandler.get();
}

void GroupListViewController::setSearchResultText(const QString& message)
{
    if (m_searchResultLabel)
        m_searchResultLabel->setText(message);
}

QString GroupListViewController::searchResultText() const
{
    return m_searchResultLabel ? m_searchResultLabel->text() : QString();
}

bool GroupListViewController::shouldChangeTextInRange(UISearchBar* bar, NSRange range, const QString& replacement)
{
    return list_search::shouldChangeTextWithoutBlanks(bar, range, replacement);
}

void GroupListViewController::searchDisplayControllerWillBeginSearch(UISearchDisplayController*)
{
    if (m_isLoading)
        endRefreshing();
    if (m_searchGroupBar)
        list_search::showCancelButton(m_searchGroupBar.data());
}

bool GroupListViewController::shouldReloadTableForSearchString(UISearchDisplayController*, const QString& searchString)
{
    filterContentForSearchText(searchString);
    return true;
}

bool GroupListViewController::shouldReloadTableForSearchScope(UISearchDisplayController*, int)
{
    filterContentForSearchText(m_searchGroupBar ? m_searchGroupBar->text() : QString());
    return true;
}

void GroupListViewController::filterContentForSearchText(const QString& searchText)
{
    const std::uint64_t generation = ++m_searchGeneration;
    m_searchGroupArray.clear();
    UITableView* results = m_searchGroupController ? m_searchGroupController->searchResultsTableView() : nullptr;
    if (results)
        results->reloadData();
    setSearchResultText(group_detail::text("AddGroupViewController_showHUD_search"));
    const auto groups = GroupInterface::singleton();
    if (!groups)
        return;
    const QPointer<GroupListViewController> guard(this);
    groups->searchGroupListByKeyWord(searchText, [guard, generation, searchText](const std::optional<QList<GroupInfoPtr>>& found) {
        // A later search replaces the answer of an earlier one.
        if (!guard || guard->m_searchGeneration != generation)
            return;
        guard->m_searchGroupArray = found.value_or(QList<GroupInfoPtr>());
        if (guard->m_searchGroupController && guard->m_searchGroupController->searchResultsTableView())
            guard->m_searchGroupController->searchResultsTableView()->reloadData();
        if (guard->m_searchGroupArray.isEmpty())
            guard->setSearchResultText(QStringLiteral("找不到和“%1”有关的群或讨论组!").arg(searchText));
    });
}

void GroupListViewController::searchListWithInfo(const QString& keyword,
                                                 std::function<void(const QList<GroupInfoPtr>&)> complete)
{
    if (keyword.isEmpty()) {
        if (complete)
            complete({});
        return;
    }
    QList<GroupInfoPtr> loaded;
    for (const quint32 key : {kClubKey, kGroupKey, kDeptKey, kClassKey, kDiscussionKey})
        loaded += m_uiDataDic.value(key);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low),
                           [loaded, keyword, complete = std::move(complete)] {
        const QString lower = keyword.toLower();
        QList<GroupInfoPtr> matches;
        for (const GroupInfoPtr& group : loaded) {
            if (group->strName.toLower().contains(lower) || group->stringGid().contains(lower))
                matches.append(group);
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [matches, complete] {
            if (complete)
                complete(matches);
        });
    });
}

// --- Events ---

void GroupListViewController::handleNotify(const platform::Notification& notification)
{
    const UiNotification* event = UiNotification::from(notification);
    if (!event)
        return;
    // Posted on any thread; handled on the main one with a copy, without holding the poster.
    const QPointer<GroupListViewController> guard(this);
    platform::DispatchQueue::main()->async([guard, code = event->dwTypeCode(), status = event->dwStatusCode(),
                                            extra = event->exData()] {
        if (!guard)
            return;
        switch (code) {
        case 2630: case 2631: case 2632: case 2633:
            guard->onReceiveGroupList(code, status, extra.value<QList<GroupInfoPtr>>());
            break;
        case 2635: guard->onReceiveGroupInfo(status, extra.value<GroupInfoPtr>()); break;
        case 2653: guard->onReceiveGroupStatus(); break;
        default: break;
        }
    });
}

void GroupListViewController::onReceiveGroupList(std::uint32_t code, std::int64_t status, const QList<GroupInfoPtr>& groups)
{
    if (status != kStatusOk)
        return;
    QList<std::pair<quint32, QList<GroupInfoPtr>>> parts;
    switch (code) {
    case 2630: {
        QList<GroupInfoPtr> clubs;
        QList<GroupInfoPtr> persons;
        separateArray(groups, clubs, persons);
        parts = {{kGroupKey, persons}, {kClubKey, clubs}};
        break;
    }
    case 2631: parts = {{kDeptKey, groups}}; break;
    case 2632: parts = {{kClassKey, groups}}; break;
    case 2633: parts = {{kDiscussionKey, groups}}; break;
    default: return;
    }
    for (const auto& [key, part] : parts) {
        for (const GroupInfoPtr& old : m_uiDataDic.value(key)) {
            const bool kept = std::any_of(part.cbegin(), part.cend(), [&old](const GroupInfoPtr& group) {
                return group && old && *group == *old;
            });
            if (!kept && old)
                rescureDismissSubViewControllerWithGroupId(old->stringGid());
        }
        m_uiDataDic.remove(key);
        if (!part.isEmpty())
            m_uiDataDic.insert(key, part);
    }
    filterContentForSearchText(m_searchGroupBar ? m_searchGroupBar->text() : QString());
    reloadTable();
}

void GroupListViewController::rescureDismissSubViewControllerWithGroupId(const QString& gid)
{
    if (gid != m_selectedGid)
        return;
    if (UINavigationController* stack = navigationController())
        stack->popToRootViewControllerAnimated(true);
}

void GroupListViewController::onReceiveGroupInfo(std::int64_t status, const GroupInfoPtr& group)
{
    if (status != kStatusOk || !group)
        return;
    const QString gid = group->stringGid();
    for (GroupInfoPtr& result : m_searchGroupArray) {
        if (result && result->stringGid() == gid) {
            result = group;
            break;
        }
    }
    for (const quint32 key : {kClubKey, kGroupKey, kDeptKey, kClassKey, kDiscussionKey}) {
        QList<GroupInfoPtr> rows = m_uiDataDic.value(key);
        for (GroupInfoPtr& row : rows) {
            if (row && row->stringGid() == gid) {
                row = group;
                m_uiDataDic.insert(key, rows);
                reloadTable();
                return;
            }
        }
    }
}

void GroupListViewController::onReceiveGroupStatus()
{
    reloadTable();
}
