#include "sns/controller/FollowListViewController.h"

#include "sns/controller/detail/PeopleLists.h"
#include "sns/core/SNSInterfaceInstance.h"

#include "org/view/PersonScreens.h"
#include "ui_framework/category/UISearchBar_MethodExt.h"
#include "user/core/UserInterface.h"
#include "user/view/AvatarWithUid.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QHash>

#include <algorithm>

struct FollowListViewController::Loaded {
    QList<DetailUserInfoPtr> follows; // every entry read, with a profile or not
    QList<DetailUserInfoPtr> searchable;
    QList<DetailUserInfoPtr> rows;
};

FollowListViewController::FollowListViewController(const QRectF& frame) : m_frame(frame) {}

FollowListViewController* FollowListViewController::initWithFrame(const QRectF& frame)
{
    auto* list = new FollowListViewController(frame);
    list->view(); // builds the list and starts loading it
    return list;
}

FollowListViewController::~FollowListViewController()
{
    unregistNotificationHandler();
    releaseSearchCtrl();
    if (m_followTableView) {
        m_followTableView->setDelegate(nullptr);
        m_followTableView->setDataSource(nullptr);
    }
    if (m_searchFollowBar)
        m_searchFollowBar->setDelegate(nullptr);
}

void FollowListViewController::loadView()
{
    setView(new UIView(m_frame));
}

void FollowListViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    viewInit();
}

void FollowListViewController::viewInit()
{
    registNotificationHandler();
    view()->setBackgroundColor(sns_detail::listBackground());
    const QRectF bounds = view()->bounds();
    m_followTableView = new UITableView(QRectF(QPointF(0, 0), bounds.size()), UITableViewStyle::Plain);
    m_followTableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_followTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_followTableView->setDataSource(this);
    m_followTableView->setDelegate(this);
    m_followTableView->setBackgroundColor(Qt::transparent);
    m_followTableView->setTableFooterView(new UIView);
    view()->addSubview(m_followTableView);

    m_searchFollowBar = new UISearchBar(QRectF(0, 0, 320, 44));
    m_searchFollowBar->setDelegate(this);
    m_searchFollowBar->setTintColor(Qt::black);
    m_searchFollowBar->setPlaceholder(platform::localizedString(QStringLiteral("FriendView_search_Placeholder_Friend")));
    // One flat colour: held at the display's density, it shows the same at any size.
    changeSearchBarBackground(m_searchFollowBar, UIImage::imageNamedAtDisplayDensity(QStringLiteral("friend_classified_bg.png")));
    m_followTableView->setTableHeaderView(m_searchFollowBar);
    createSearchCtrl();
    buildEmptyState();
    reloadTable();
}

void FollowListViewController::buildEmptyState()
{
    m_emptyView = new UIView(m_followTableView->frame());
    m_emptyView->setBackgroundColor(sns_detail::listBackground());
    m_emptyView->setAlpha(0);
    const UIImage picture = UIImage::imageNamed(QStringLiteral("noFriends.png"));
    auto* image = new UIImageView(picture);
    const QSizeF size = picture.size();
    image->setFrame(QRectF((m_emptyView->bounds().width() - size.width()) / 2, 70, size.width(), size.height()));
    m_emptyView->addSubview(image);
    auto* label = new UILabel(QRectF(0, image->frame().bottom() + 6, m_emptyView->bounds().width(), 25));
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(16));
    label->setTextColor(QColor(144, 127, 111));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin | UIViewAutoresizingFlag::FlexibleRightMargin
                               | UIViewAutoresizingFlag::FlexibleTopMargin | UIViewAutoresizingFlag::FlexibleBottomMargin);
    label->setText(platform::localizedString(QStringLiteral("FriendView_lb_Friend_Empty_Friend")));
    m_emptyView->addSubview(label);
    view()->addSubview(m_emptyView);
}

void FollowListViewController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    if (m_searchController && m_searchController->isActive() && m_searchFollowBar)
        m_searchFollowBar->becomeFirstResponder();
}

// --- Loading ---

void FollowListViewController::reloadTable()
{
    const std::uint64_t generation = ++m_reloadGeneration;
    const QPointer<FollowListViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low),
                           [guard, generation, atSelect = m_atSelectArray] {
        Loaded loaded = load(atSelect);
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, generation, loaded = std::move(loaded)] {
            // Reloads overlap: only the newest one's answer is shown.
            if (guard && guard->m_reloadGeneration == generation)
                guard->showLoaded(loaded);
        });
    });
}

FollowListViewController::Loaded FollowListViewController::load(const QList<DetailUserInfoPtr>& atSelect)
{
    Loaded loaded;
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns)
        return loaded;
    // Pages until the first one that is not full, so an exact multiple costs one empty read more.
    for (std::uint64_t offset = 0;; offset += kPageSize) {
        const QList<DetailUserInfoPtr> page = sns->getFollowOfCurrentLoginWithOffset(offset, kPageSize);
        loaded.follows += page;
        if (static_cast<std::uint64_t>(page.size()) != kPageSize)
            break;
    }
    const auto users = UserInterface::singleton();
    for (const DetailUserInfoPtr& entry : std::as_const(loaded.follows)) {
        const DetailUserInfoPtr profile = users && entry ? users->userInfoSyncWithUid(entry->qwUid, nullptr) : nullptr;
        if (!profile)
            continue; // unknown users are neither shown nor found
        // The follow's own record, with what the row shows and the search matches from the profile.
        auto shown = std::make_shared<DetailUserInfo>(*entry);
        shown->strUserName = profile->strUserName;
        shown->strSignature = profile->strSignature;
        shown->strWorkId = profile->strWorkId;
        shown->strSpell1 = profile->strSpell1;
        shown->strSpell2 = profile->strSpell2;
        loaded.searchable.append(shown);
        // Matched by user id: the user directory hands out a new record per lookup.
        const bool apart = std::any_of(atSelect.cbegin(), atSelect.cend(),
                                       [&profile](const DetailUserInfoPtr& user) { return user && user->qwUid == profile->qwUid; });
        if (!apart)
            loaded.rows.append(shown);
    }
    return loaded;
}

void FollowListViewController::showLoaded(const Loaded& loaded)
{
    m_uiDataArray = loaded.rows;
    m_arrOftenSelect.clear();
    for (const DetailUserInfoPtr& chosen : std::as_const(m_atSelectArray)) {
        auto record = std::make_shared<DetailUserInfo>();
        record->qwUid = chosen->uid();
        record->strNickName = chosen->strNickName;
        record->strUserName = chosen->strUserName;
        for (const DetailUserInfoPtr& follow : loaded.follows) {
            if (follow && follow->qwUid == record->qwUid) {
                record->strNickName = follow->strNickName;
                break;
            }
        }
        m_arrOftenSelect.append(record);
    }
    m_myFriendArray = loaded.searchable;
    changeRepeatName();
    checkIsEmpty();
    if (m_followTableView)
        m_followTableView->reloadData();
}

void FollowListViewController::changeRepeatName()
{
    // Two texts name the same person only when both are given.
    const auto same = [](const QString& a, const QString& b) { return !a.isEmpty() && a == b; };
    // Records are shared and read-only: a renamed one is a copy, put where the old one was in
    // every list that held it.
    QHash<const DetailUserInfo*, DetailUserInfoPtr> renamed;
    const auto withId = [&renamed](DetailUserInfoPtr& record) {
        auto copy = std::make_shared<DetailUserInfo>(*record);
        copy->strNickName = QStringLiteral("%1(%2)").arg(record->strUserName).arg(record->qwUid);
        renamed.insert(record.get(), copy);
        record = copy;
    };
    for (qsizetype i = 0; i < m_arrOftenSelect.size(); ++i) {
        bool marked = false;
        for (DetailUserInfoPtr& row : m_uiDataArray) {
            const DetailUserInfoPtr& often = m_arrOftenSelect.at(i);
            if (same(often->strNickName, row->strUserName) || same(often->strUserName, row->strUserName)) {
                withId(row);
                marked = true;
            }
        }
        for (qsizetype j = i + 1; j < m_arrOftenSelect.size(); ++j) {
            const DetailUserInfoPtr& often = m_arrOftenSelect.at(i);
            DetailUserInfoPtr& later = m_arrOftenSelect[j];
            if (same(often->strNickName, later->strUserName) || same(often->strUserName, later->strUserName)) {
                withId(later);
                marked = true;
            }
        }
        if (marked)
            withId(m_arrOftenSelect[i]);
    }
    for (DetailUserInfoPtr& user : m_myFriendArray)
        user = renamed.value(user.get(), user);
}

void FollowListViewController::checkIsEmpty()
{
    const bool empty = m_uiDataArray.isEmpty() && m_arrOftenSelect.isEmpty();
    if (m_emptyView)
        m_emptyView->setAlpha(empty ? 1 : 0);
    if (m_followTableView)
        m_followTableView->setAlpha(empty ? 0 : 1);
}

NSIndexPath FollowListViewController::pathForUid(quint64 uid) const
{
    for (int row = 0; row < m_uiDataArray.size(); ++row) {
        if (m_uiDataArray.at(row)->qwUid == uid)
            return NSIndexPath::indexPathForRow(row, 0);
    }
    return {};
}

// --- Tables ---

bool FollowListViewController::isResultsTable(const UITableView* tableView) const
{
    return tableView && m_searchController && tableView == m_searchController->searchResultsTableView();
}

DetailUserInfoPtr FollowListViewController::recordAt(UITableView* tableView, const NSIndexPath& indexPath) const
{
    return isResultsTable(tableView) ? m_searchFriendsArray.value(indexPath.row()) : m_uiDataArray.value(indexPath.row());
}

DetailUserInfoPtr FollowListViewController::avatarRecordAt(const NSIndexPath& indexPath) const
{
    return isSearching() ? m_searchFriendsArray.value(indexPath.row()) : m_uiDataArray.value(indexPath.row());
}

int FollowListViewController::numberOfSectionsInTableView(UITableView* tableView)
{
    return isResultsTable(tableView) || !m_uiDataArray.isEmpty() ? 1 : 0;
}

int FollowListViewController::numberOfRowsInSection(UITableView* tableView, int)
{
    return static_cast<int>(isResultsTable(tableView) ? m_searchFriendsArray.size() : m_uiDataArray.size());
}

qreal FollowListViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return kRowHeight;
}

void FollowListViewController::fillRow(UserCell* cell, const DetailUserInfoPtr& record, const NSIndexPath& indexPath)
{
    cell->lbName()->setText(record ? record->name() : QString());
    cell->lbMemo()->setText(record ? record->strSignature : QString());
    setAvatarWithUid(cell->ivAvatar(), record ? record->qwUid : 0);
    cell->setDelegate(this);
    cell->setIndexPath(indexPath);
    cell->setNeedsLayout();
}

UITableViewCell* FollowListViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<UserCell*>(tableView->dequeueReusableCellWithIdentifier(kRowIdentifier));
    if (!cell) {
        cell = new UserCell(UITableViewCellStyle::Default, kRowIdentifier, UserCellButtonStyleNone);
        cell->setBackgroundColor(Qt::transparent);
    }
    fillRow(cell, recordAt(tableView, indexPath), indexPath);
    return cell;
}

void FollowListViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const DetailUserInfoPtr record = recordAt(tableView, indexPath);
    if (!record)
        return;
    if (m_delegate) {
        m_delegate->followListViewControllerDidSelectedRow(record->qwUid);
        return;
    }
    orgPushPersonScreen(this, orgPersonChatScreen(record->qwUid));
}

void FollowListViewController::userfaceDidClickWithIndexPath(const NSIndexPath& indexPath)
{
    if (m_followTableView) {
        m_followTableView->selectRowAtIndexPath(indexPath, false, UITableViewScrollPosition::None);
        m_followTableView->deselectRowAtIndexPath(indexPath, true);
    }
    const DetailUserInfoPtr record = avatarRecordAt(indexPath);
    if (!record)
        return;
    if (m_delegate) {
        if (m_searchFollowBar && m_searchFollowBar->isFirstResponder())
            m_searchFollowBar->resignFirstResponder();
        m_delegate->followListViewControllerDidSelectedRow(record->qwUid);
        return;
    }
    sns_detail::pushPeopleHome(this, record->qwUid, record->name());
}
