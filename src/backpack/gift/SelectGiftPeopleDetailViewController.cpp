#include "backpack/gift/SelectGiftPeopleDetailViewController.h"

#include "backpack/gift/BackpackStrings.h"
#include "backpack/gift/LoadingOverlay.h"

#include "im/module/MsgNet.h"
#include "org/OrgInterfaceInstance.h"
#include "sns/core/FriendGroupDao.h"
#include "sns/core/SNSInterfaceInstance.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"
#include "user/view/AvatarWithUid.h"

#include "shell/core/InterfaceFactory.h"
#include "ui_framework/hud/HUDPanelView.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"

#include "uikit/UILabel.h"

#include "platform/DispatchQueue.h"

#include <QSet>

namespace {

QList<quint64> unsignedIds(const QList<qint64>& ids)
{
    QList<quint64> found;
    found.reserve(ids.size());
    for (qint64 id : ids)
        found.append(quint64(id));
    return found;
}

} // namespace

SelectGiftPeopleDetailViewController::SelectGiftPeopleDetailViewController() = default;

SelectGiftPeopleDetailViewController::~SelectGiftPeopleDetailViewController()
{
    m_observers.removeAllObservers();
    if (m_mainTableView) {
        m_mainTableView->setDataSource(nullptr);
        m_mainTableView->setDelegate(nullptr);
    }
}

void SelectGiftPeopleDetailViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(241, 239, 239));
    m_mainTableView = new UITableView(view()->bounds());
    m_mainTableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_mainTableView->setBackgroundColor(Qt::transparent);
    m_mainTableView->setDataSource(this);
    m_mainTableView->setDelegate(this);
    view()->addSubview(m_mainTableView);
    showHub(backpackText(QStringLiteral("SelectGiftPeopleDetailViewController_load_data_text")));
    if (type == kRecentContacts)
        loadRecentContacts();
    else
        loadStoredPeople();
}

QList<quint64> SelectGiftPeopleDetailViewController::peopleUids(std::int64_t type)
{
    if (type == kFriends) {
        QList<quint64> friends = FriendGroupDao::instance().getFriendUids();
        if (friends.isEmpty()) {
            if (const auto sns = SNSInterfaceInstance::singleton())
                sns->getFriendGroupList(); // stores what the service answers
            friends = FriendGroupDao::instance().getFriendUids();
        }
        return friends;
    }
    const auto org = InterfaceFactory::factory().interfaceFor<OrgInterfaceInstance>(InterfaceFactory::kOrgInterface);
    if (!org)
        return {};
    const CurUserInfo& me = CurUserInfo::instance();
    return unsignedIds(me.userType() == 2 ? org->getClassmateUidsByUid(me.qwUid()) : org->getDeptUserUidsByUid(me.qwUid()));
}

QList<DetailUserInfoPtr> SelectGiftPeopleDetailViewController::collectProfiles(const QList<quint64>& uids,
                                                                               std::optional<quint64> skipped)
{
    QList<DetailUserInfoPtr> profiles;
    const auto users = UserInterface::singleton();
    if (!users)
        return profiles;
    // The friend store answers one id per group membership: a friend in three groups is one person.
    QSet<quint64> taken;
    for (quint64 uid : uids) {
        if ((skipped && uid == *skipped) || taken.contains(uid))
            continue;
        taken.insert(uid);
        if (DetailUserInfoPtr profile = users->userInfoSyncWithUid(uid, nullptr))
            profiles.append(std::move(profile));
    }
    return profiles;
}

void SelectGiftPeopleDetailViewController::loadStoredPeople()
{
    const QPointer<SelectGiftPeopleDetailViewController> self(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [self, type = type] {
        const QList<DetailUserInfoPtr> rows = collectProfiles(peopleUids(type), CurUserInfo::instance().qwUid());
        dispatch_async_counted(platform::DispatchQueue::main(), [self, rows] {
            if (self)
                self->showRows(rows);
        });
    });
}

void SelectGiftPeopleDetailViewController::loadRecentContacts()
{
    const QPointer<SelectGiftPeopleDetailViewController> self(this);
    constexpr std::uint32_t recentContacts = im::MsgNet::kRecentContactEvent;
    // Runs on the IM service's queue; the look-ups block there, never on the main thread.
    m_observers.addObserverExt(QString::number(recentContacts), [self](const platform::Notification& notification) {
        const UiNotification* event = UiNotification::from(notification);
        if (!event || event->dwTypeCode() != recentContacts)
            return;
        QList<quint64> uids;
        for (const QVariant& id : event->exData().toList())
            uids.append(id.toULongLong());
        const QList<DetailUserInfoPtr> rows = collectProfiles(uids, std::nullopt);
        dispatch_async_counted(platform::DispatchQueue::main(), [self, rows] {
            if (self)
                self->showRows(rows);
        });
    });
    if (CommonMethods::isNetworkAvaible(true))
        im::MsgNet::instance()->asyncGetRecentContact();
    else
        hideHub();
}

void SelectGiftPeopleDetailViewController::showRows(const QList<DetailUserInfoPtr>& rows)
{
    m_dataArray = rows;
    if (m_mainTableView)
        m_mainTableView->reloadData();
    hideHub();
}

void SelectGiftPeopleDetailViewController::showHub(const QString& text)
{
    backpack_gift::showLoadingOverlay(m_hubView, view(), text);
}

void SelectGiftPeopleDetailViewController::hideHub()
{
    if (m_hubView)
        m_hubView->hide(true);
}

int SelectGiftPeopleDetailViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(m_dataArray.size());
}

qreal SelectGiftPeopleDetailViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return kRowHeight;
}

UITableViewCell* SelectGiftPeopleDetailViewController::cellForRowAtIndexPath(UITableView* tableView,
                                                                             const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<UserCell*>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = new UserCell(UITableViewCellStyle::Default, kCellIdentifier, UserCellButtonStyleNone);
        cell->setBackgroundColor(Qt::transparent);
    }
    const DetailUserInfoPtr& profile = m_dataArray.at(indexPath.row());
    cell->lbName()->setText(profile->name());
    cell->lbMemo()->setText(profile->strSignature);
    setAvatarWithUid(cell->ivAvatar(), profile->qwUid);
    cell->setDelegate(this);
    cell->setIndexPath(indexPath);
    cell->setNeedsLayout();
    return cell;
}

void SelectGiftPeopleDetailViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    reportRow(indexPath.row());
}

void SelectGiftPeopleDetailViewController::userfaceDidClickWithIndexPath(const NSIndexPath& indexPath)
{
    if (m_mainTableView)
        m_mainTableView->deselectRowAtIndexPath(indexPath, true);
    reportRow(indexPath.row());
}

void SelectGiftPeopleDetailViewController::reportRow(int row)
{
    if (row < 0 || row >= m_dataArray.size() || !delegate)
        return;
    delegate->didSelectRowWithBaseInfo(m_dataArray.at(row));
}
