#include "weibo/controller/FollowListForAtSelectViewController.h"

#include "weibo/WeiboInterfaceInstance.h"

#include "user/core/UserInterface.h"

#include "platform/Bundle.h"

#include <QPointer>

#include <algorithm>

FollowListForAtSelectViewController::FollowListForAtSelectViewController(const QRectF& frame, bool multiSelect,
                                                                         bool needBtnAdd)
    : FollowListForSelectViewController(frame, multiSelect, needBtnAdd)
{
}

FollowListForAtSelectViewController* FollowListForAtSelectViewController::initWithFrame(const QRectF& frame,
                                                                                       bool multiSelect,
                                                                                       bool needBtnAdd)
{
    auto* list = new FollowListForAtSelectViewController(frame, multiSelect, needBtnAdd);
    list->view(); // builds the list and starts loading it
    return list;
}

void FollowListForAtSelectViewController::reloadTable()
{
    const std::uint64_t generation = ++m_recentGeneration;
    setAtSelectArray({});
    const std::shared_ptr<UserInterface> users = UserInterface::singleton();
    if (users) {
        const QPointer<FollowListForAtSelectViewController> guard(this);
        for (const quint64 uid : WeiboInterfaceInstance::getUidOfRecentlyAtPeople()) {
            // The user module answers from memory at once, else later from its store or server.
            users->userInfoWithUid(uid, [guard, generation](const DetailUserInfoPtr& info, UserInfoCacheType,
                                                            const std::optional<platform::Error>&) {
                if (guard && guard->m_recentGeneration == generation)
                    guard->addRecentPerson(info);
            });
        }
    }
    FollowListForSelectViewController::reloadTable();
}

void FollowListForAtSelectViewController::addRecentPerson(const DetailUserInfoPtr& info)
{
    if (!info)
        return;
    QList<DetailUserInfoPtr> recent = atSelectArray();
    const bool listed = std::any_of(recent.cbegin(), recent.cend(),
                                    [&](const DetailUserInfoPtr& person) { return person->qwUid == info->qwUid; });
    if (listed)
        return;
    recent.append(info);
    setAtSelectArray(recent);
    FollowListForSelectViewController::reloadTable();
}

NSIndexPath FollowListForAtSelectViewController::pathForUid(quint64 uid) const
{
    const NSIndexPath path = FollowListForSelectViewController::pathForUid(uid);
    if (!path.isValid())
        return path;
    return NSIndexPath::indexPathForRow(path.row(), 1);
}

QString FollowListForAtSelectViewController::titleForHeaderInSection(UITableView*, int section)
{
    static const QString recentTitle = QStringLiteral("FollowListForAtSelectViewController_section_Title_RecentAt");
    static const QString followsTitle =
        QStringLiteral("FollowListForAtSelectViewController_section_Title_PersonsOfConcern");
    if (section == 0) {
        if (m_isSearch)
            return platform::localizedString(followsTitle);
        return arrOftenSelect().isEmpty() ? QString() : platform::localizedString(recentTitle);
    }
    return uiDataArray().isEmpty() ? QString() : platform::localizedString(followsTitle);
}

void FollowListForAtSelectViewController::searchDisplayControllerWillBeginSearch(UISearchDisplayController* controller)
{
    FollowListForSelectViewController::searchDisplayControllerWillBeginSearch(controller);
    if (m_atSelectDelegate)
        m_atSelectDelegate->searchDisplayControllerWillBeginSearch(this, controller);
    m_isSearch = true;
}

void FollowListForAtSelectViewController::searchDisplayControllerWillEndSearch(UISearchDisplayController* controller)
{
    if (m_atSelectDelegate)
        m_atSelectDelegate->searchDisplayControllerWillEndSearch(this, controller);
    m_isSearch = false;
}
