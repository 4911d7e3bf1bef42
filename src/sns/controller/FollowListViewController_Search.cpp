// The follow list's search over the followed users and the relation and profile events that
// reload it.
#include "sns/controller/detail/PeopleLists.h"
#include "sns/controller/FollowListViewController.h"

#include "sns/core/SNSInterfaceInstance.h"

#include "ui_framework/controller/ListSearch.h"
#include "user/db/UserDao.h"

#include "foundation/event/UiNotification.h"
#include "platform/DispatchQueue.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

void FollowListViewController::registNotificationHandler()
{
    for (const std::uint32_t code : {UserDao::kNickNameChangedEvent, UserDao::kSignatureChangedEvent,
                                     SNSInterfaceInstance::kRemovedFollowEvent, SNSInterfaceInstance::kAddedFollowEvent,
                                     SNSInterfaceInstance::kRelationListUpdatedEvent,
                                     SNSInterfaceInstance::kAddedToBlackListEvent})
        m_observers.addObserverExt(QString::number(code),
                                   [this](const platform::Notification& notification) { handleNotify(notification); });
}

void FollowListViewController::unregistNotificationHandler()
{
    m_observers.removeAllObservers();
}

void FollowListViewController::handleNotify(const platform::Notification& notification)
{
    const UiNotification* event = UiNotification::from(notification);
    if (!event)
        return;
    // Posted on any thread; handled on the main one with a copy, without holding the poster.
    const QPointer<FollowListViewController> guard(this);
    platform::DispatchQueue::main()->async([guard, code = event->dwTypeCode(), status = event->dwStatusCode(),
                                            extra = event->exData()] {
        if (!guard)
            return;
        switch (code) {
        case UserDao::kNickNameChangedEvent:
        case UserDao::kSignatureChangedEvent: guard->onReceiveBaseInfoChange(extra.value<quint64>()); break;
        case SNSInterfaceInstance::kAddedToBlackListEvent:
        case SNSInterfaceInstance::kRemovedFollowEvent:
            // Also when the service says the user was gone already or may not be asked for.
            if (status == sns_detail::kStatusOk || status == 404 || status == 403)
                guard->reloadTable();
            break;
        case SNSInterfaceInstance::kAddedFollowEvent:
        case SNSInterfaceInstance::kRelationListUpdatedEvent:
            if (status == sns_detail::kStatusOk)
                guard->reloadTable();
            break;
        default: break;
        }
    });
}

void FollowListViewController::onReceiveBaseInfoChange(quint64 uid)
{
    const NSIndexPath path = pathForUid(uid);
    if (path.isValid() && m_followTableView)
        m_followTableView->reloadRowsAtIndexPaths({path}, UITableViewRowAnimation::None);
}

// --- Search ---

void FollowListViewController::createSearchCtrl()
{
    m_searchController = list_search::makeSearch(m_searchFollowBar.data(), this, m_searchResultLabel);
}

void FollowListViewController::releaseSearchCtrl()
{
    if (m_searchFollowBar && m_searchController)
        list_search::detach(*m_searchController);
}

QList<DetailUserInfoPtr> FollowListViewController::searchListWithInfo(const QString& text) const
{
    if (text.isEmpty())
        return {};
    const QString lower = text.toLower();
    QList<DetailUserInfoPtr> hits;
    for (const DetailUserInfoPtr& user : m_myFriendArray) {
        if (user->name().contains(text) || user->strWorkId.contains(lower) || user->strSpell1.contains(lower)
            || user->strSpell2.contains(lower))
            hits.append(user);
    }
    return hits;
}

void FollowListViewController::filterContentForSearchText(const QString& text)
{
    m_searchFriendsArray = searchListWithInfo(text);
    if (m_searchController && m_searchController->searchResultsTableView())
        m_searchController->searchResultsTableView()->reloadData();
}

bool FollowListViewController::shouldChangeTextInRange(UISearchBar* bar, NSRange range, const QString& replacement)
{
    return list_search::shouldChangeTextWithoutBlanks(bar, range, replacement);
}

void FollowListViewController::searchBarCancelButtonClicked(UISearchBar* bar)
{
    bar->setText(QString());
}

void FollowListViewController::searchDisplayControllerWillBeginSearch(UISearchDisplayController*)
{
    if (!m_searchFollowBar)
        return;
    m_searchFollowBar->setShowsCancelButton(true, true);
    for (UIView* subview : m_searchFollowBar->subviews()) {
        if (auto* button = dynamic_cast<UIButton*>(subview)) {
            button->setTitleColor(QColor(94, 80, 67), UIControlStateFlag::Normal);
            button->titleLabel()->setShadowOffset(QSizeF(0, 0));
        }
    }
}

bool FollowListViewController::shouldReloadTableForSearchString(UISearchDisplayController*, const QString& searchString)
{
    filterContentForSearchText(searchString);
    return true;
}

bool FollowListViewController::shouldReloadTableForSearchScope(UISearchDisplayController*, int)
{
    filterContentForSearchText(m_searchFollowBar ? m_searchFollowBar->text() : QString());
    return true;
}
