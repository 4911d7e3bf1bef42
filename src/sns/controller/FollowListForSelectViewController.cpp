#include "sns/controller/FollowListForSelectViewController.h"

#include "org/view/SelectUserAvatarCollectionView.h"
#include "user/core/CurUserInfo.h"

#include "platform/DispatchQueue.h"

#include "uikit/UIButton.h"

namespace {

// The follow table's sections.
constexpr int kApartSection = 0;
constexpr int kFollowSection = 1;

} // namespace

FollowListForSelectViewController::FollowListForSelectViewController(const QRectF& frame, bool multiSelect, bool needBtnAdd)
    : FollowListViewController(frame), m_bMultiSelect(multiSelect), m_isNeedBtnAdd(needBtnAdd)
{
}

FollowListForSelectViewController* FollowListForSelectViewController::initWithFrame(const QRectF& frame, bool multiSelect,
                                                                                    bool needBtnAdd)
{
    auto* picker = new FollowListForSelectViewController(frame, multiSelect, needBtnAdd);
    picker->view(); // builds the list and starts loading it
    return picker;
}

void FollowListForSelectViewController::viewInit()
{
    FollowListViewController::viewInit();
    const QPointer<FollowListForSelectViewController> guard(this);
    m_selectionObservers.addObserverExt(QString::number(SelectUserAvatarCollectionView::kSelectionChangedEvent),
                                        [guard](const platform::Notification&) {
        // Posted on any thread; redrawn on the main one.
        platform::DispatchQueue::main()->async([guard] {
            if (guard)
                guard->onSelectUserChange();
        });
    });
}

void FollowListForSelectViewController::onSelectUserChange()
{
    UISearchDisplayController* search = searchController();
    UITableView* table = search && search->isActive() ? search->searchResultsTableView() : followTableView();
    if (table)
        table->reloadRowsAtIndexPaths(table->indexPathsForVisibleRows(), UITableViewRowAnimation::None);
}

DetailUserInfoPtr FollowListForSelectViewController::userInFollowTableIndexPath(const NSIndexPath& indexPath) const
{
    switch (indexPath.section()) {
    case kApartSection: return arrOftenSelect().value(indexPath.row());
    case kFollowSection: return uiDataArray().value(indexPath.row());
    default: return nullptr;
    }
}

DetailUserInfoPtr FollowListForSelectViewController::recordAt(UITableView* tableView, const NSIndexPath& indexPath) const
{
    return isResultsTable(tableView) ? searchFriendsArray().value(indexPath.row()) : userInFollowTableIndexPath(indexPath);
}

DetailUserInfoPtr FollowListForSelectViewController::avatarRecordAt(const NSIndexPath& indexPath) const
{
    return isSearching() ? searchFriendsArray().value(indexPath.row()) : userInFollowTableIndexPath(indexPath);
}

int FollowListForSelectViewController::numberOfSectionsInTableView(UITableView* tableView)
{
    return isResultsTable(tableView) ? 1 : 2;
}

int FollowListForSelectViewController::numberOfRowsInSection(UITableView* tableView, int section)
{
    if (isResultsTable(tableView))
        return static_cast<int>(searchFriendsArray().size());
    return static_cast<int>(section == kApartSection ? arrOftenSelect().size() : uiDataArray().size());
}

SelectedUserInfoPtr FollowListForSelectViewController::pickedUser(const DetailUserInfoPtr& record) const
{
    return std::make_shared<SelectedUserInfo>(record->qwUid);
}

bool FollowListForSelectViewController::isFixed(const DetailUserInfoPtr& record) const
{
    return m_selectDelegate && m_selectDelegate->answersIsSelectedOnInitData()
           && m_selectDelegate->isSelectedOnInitData(pickedUser(record));
}

UITableViewCell* FollowListForSelectViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<UserCell*>(tableView->dequeueReusableCellWithIdentifier(kRowIdentifier));
    if (!cell) {
        cell = new UserCell(UITableViewCellStyle::Default, kRowIdentifier, UserCellButtonStyleCheckbox);
        cell->setBackgroundColor(Qt::transparent);
        // The row takes the taps; its buttons only show.
        cell->btnAdd()->setUserInteractionEnabled(false);
        cell->btnFaceContent()->setUserInteractionEnabled(false);
    }
    cell->setEbuttonStyle(m_isNeedBtnAdd ? (m_bMultiSelect ? UserCellButtonStyleCheckbox : UserCellButtonStyleOption)
                                         : UserCellButtonStyleNone);
    cell->btnAdd()->setHidden(!m_isNeedBtnAdd);
    const DetailUserInfoPtr record = recordAt(tableView, indexPath);
    fillRow(cell, record, indexPath);
    if (!record)
        return cell;
    if (isFixed(record) || CurUserInfo::instance().isCurUserUid(record->qwUid)) {
        cell->doInitialSelect(true);
    } else {
        const bool chosen = m_selectDelegate && m_selectDelegate->answersIsSelected()
                            && m_selectDelegate->isSelected(pickedUser(record));
        cell->doSelect(chosen);
    }
    return cell;
}

void FollowListForSelectViewController::report(const DetailUserInfoPtr& record)
{
    if (!m_selectDelegate || !m_selectDelegate->answersDidSelectWithUserInfo())
        return;
    auto user = pickedUser(record);
    user->setStrName(record->name());
    m_selectDelegate->followListForSelectViewDidSelectWithUserInfo(user);
}

void FollowListForSelectViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const DetailUserInfoPtr record = recordAt(tableView, indexPath);
    if (!record)
        return;
    // Nothing to toggle: a single-choice host answers the login user itself.
    if (CurUserInfo::instance().isCurUserUid(record->qwUid)) {
        report(record);
        return;
    }
    if (isFixed(record))
        return;
    bool chosen = true;
    if (m_selectDelegate && m_selectDelegate->answersIsSelectedBeforeSelectOneUser())
        chosen = !m_selectDelegate->isSelectedBeforeSelectOneUser(pickedUser(record));
    if (auto* cell = dynamic_cast<UserCell*>(tableView->cellForRowAtIndexPath(indexPath)))
        cell->doSelect(chosen);
    report(record);
}

void FollowListForSelectViewController::selectButtonDidClickWithIndexPath(const NSIndexPath& indexPath)
{
    UISearchDisplayController* search = searchController();
    UITableView* table = isSearching() && search ? search->searchResultsTableView() : followTableView();
    if (table)
        didSelectRowAtIndexPath(table, indexPath);
}
