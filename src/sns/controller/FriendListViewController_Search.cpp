// The friend list's search over the stored friends and the events that keep its sections in
// step with friends, groups and profiles.
#include "sns/controller/FriendListViewController.h"

#include "sns/controller/detail/PeopleLists.h"
#include "sns/core/SNSInterfaceInstance.h"
#include "sns/friend/CurTagList.h"
#include "sns/friend/net/FriendRequestNet.h"
#include "sns/view/subgroup/SubgroupListHost.h"

#include "ui_framework/controller/ListSearch.h"
#include "ui_framework/controller/ZqBaseCellHandler.h"
#include "user/db/UserDao.h"
#include "user/net/UserNet.h"
#include "user/net/UserNetProfile.h"

#include "foundation/event/UiNotification.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

#include "uikit/UILabel.h"

namespace {

// Events of groups added or renamed elsewhere; nothing in this application posts them yet.
constexpr std::uint32_t kFriendGroupAddedEvent = 1400;
constexpr std::uint32_t kFriendGroupRenamedEvent = 1401;

} // namespace

void FriendListViewController::registNotificationHandler()
{
    for (const std::uint32_t code :
         {UserDao::kSignatureChangedEvent, UserDao::kNickNameChangedEvent, kFriendGroupAddedEvent, kFriendGroupRenamedEvent,
          SubgroupListHost::kFriendGroupsChangedEvent, FriendRequestNet::kFriendAddedEvent,
          FriendRequestNet::kFriendRemovedEvent, std::uint32_t(UserNet::kEventProfileChanged)})
        m_observers.addObserverExt(QString::number(code),
                                   [this](const platform::Notification& notification) { handleNotify(notification); });
}

void FriendListViewController::unregistNotificationHandler()
{
    m_observers.removeAllObservers();
}

// --- Search ---

void FriendListViewController::createSearchCtrl()
{
    m_searchFriendController = list_search::makeSearch(m_searchFriendBar.data(), this, m_searchResultLabel);
}

void FriendListViewController::releaseSearchCtrl()
{
    if (m_searchFriendBar && m_searchFriendController)
        list_search::detach(*m_searchFriendController);
}

ZqBaseCellHandler* FriendListViewController::searchCellHandler()
{
    if (!m_searchCellHandler) {
        const auto sns = SNSInterfaceInstance::singleton();
        ZqBaseCellHandler* handler = sns ? sns->friendSearchCellHandlerWithController(this) : nullptr;
        m_searchCellHandler.reset(handler ? handler : new ZqBaseCellHandler(this, nullptr));
    }
    return m_searchCellHandler.get();
}

QString FriendListViewController::searchResultText() const
{
    return m_searchResultLabel && !m_searchResultLabel->isHidden() ? m_searchResultLabel->text() : QString();
}

bool FriendListViewController::shouldChangeTextInRange(UISearchBar* bar, NSRange range, const QString& replacement)
{
    return list_search::shouldChangeTextWithoutBlanks(bar, range, replacement);
}

void FriendListViewController::searchBarCancelButtonClicked(UISearchBar* bar)
{
    bar->setText(QString());
}

void FriendListViewController::searchDisplayControllerWillBeginSearch(UISearchDisplayController*)
{
    // The running refresh goes on and still reloads the list when it ends.
    if (m_isLoading)
        endRefreshing();
    if (m_searchFriendBar)
        list_search::showCancelButton(m_searchFriendBar.data());
}

bool FriendListViewController::shouldReloadTableForSearchString(UISearchDisplayController*, const QString& searchString)
{
    filterContentForSearchText(searchString);
    return true;
}

bool FriendListViewController::shouldReloadTableForSearchScope(UISearchDisplayController*, int)
{
    filterContentForSearchText(m_searchFriendBar ? m_searchFriendBar->text() : QString());
    return true;
}

void FriendListViewController::filterContentForSearchText(const QString& searchText)
{
    const std::uint64_t generation = ++m_searchGeneration;
    m_searchFriendsArray.clear();
    UITableView* results = m_searchFriendController ? m_searchFriendController->searchResultsTableView() : nullptr;
    if (results)
        results->reloadData();
    if (m_searchResultLabel) {
        m_searchResultLabel->setHidden(false);
        m_searchResultLabel->setText(platform::localizedString(QStringLiteral("AddGroupViewController_showHUD_search")));
    }
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns)
        return;
    const QPointer<FriendListViewController> guard(this);
    sns->searchFriendByKeyWord(searchText, [guard, generation](const std::optional<QList<FriendSearchResultInfoPtr>>& found) {
        // Searches overlap: only the newest one's answer is shown.
        if (!guard || guard->m_searchGeneration != generation)
            return;
        guard->m_searchFriendsArray = found.value_or(QList<FriendSearchResultInfoPtr>());
        if (guard->m_searchFriendController && guard->m_searchFriendController->searchResultsTableView())
            guard->m_searchFriendController->searchResultsTableView()->reloadData();
        // The line speaks only over an empty table, as a results table's message does.
        if (guard->m_searchResultLabel) {
            guard->m_searchResultLabel->setHidden(!guard->m_searchFriendsArray.isEmpty());
            if (guard->m_searchFriendsArray.isEmpty())
                guard->m_searchResultLabel->setText(
                    platform::localizedString(QStringLiteral("RecentListView_search_Result_No")));
        }
    });
}

// --- Events ---

void FriendListViewController::handleNotify(const platform::Notification& notification)
{
    const UiNotification* event = UiNotification::from(notification);
    if (!event)
        return;
    // Posted on any thread; handled on the main one with a copy, without holding the poster.
    const QPointer<FriendListViewController> guard(this);
    platform::DispatchQueue::main()->async([guard, code = event->dwTypeCode(), status = event->dwStatusCode(),
                                            extra = event->exData()] {
        if (!guard)
            return;
        const bool ok = status == sns_detail::kStatusOk;
        switch (code) {
        case UserDao::kSignatureChangedEvent:
        case UserDao::kNickNameChangedEvent: guard->onUserChanged(extra.value<quint64>()); break;
        case kFriendGroupAddedEvent:
        case kFriendGroupRenamedEvent:
            if (ok)
                guard->reloadTable();
            break;
        case SubgroupListHost::kFriendGroupsChangedEvent:
            if (ok)
                guard->beginRefreshing();
            break;
        case FriendRequestNet::kFriendAddedEvent:
            if (ok) {
                CurTagList::instance().addUserForUid(extra.value<quint64>(), 0);
                guard->reloadTable();
            }
            break;
        case FriendRequestNet::kFriendRemovedEvent:
            // Also when the service says the friend was gone already or may not be asked for.
            if (ok || status == 404 || status == 403) {
                CurTagList::instance().delUserForUid(extra.value<quint64>());
                guard->reloadTable();
            }
            break;
        case UserNet::kEventProfileChanged:
            if (ok)
                guard->onProfilesChanged(extra);
            break;
        default: break;
        }
    });
}

void FriendListViewController::onUserChanged(quint64 uid)
{
    const NSIndexPath path = pathForUid(uid);
    if (!path.isValid() || !m_tableView || path.section() >= m_tableView->numberOfSections()
        || path.row() >= m_tableView->numberOfRowsInSection(path.section()))
        return;
    m_tableView->reloadRowsAtIndexPaths({path}, UITableViewRowAnimation::None);
}

void FriendListViewController::onProfilesChanged(const QVariant& profiles)
{
    for (const UserNetProfile& profile : profiles.value<QList<UserNetProfile>>()) {
        if (pathForUid(profile.uid).isValid()) {
            reloadTable();
            return;
        }
    }
}
