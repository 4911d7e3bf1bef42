#include "sns/controller/FriendListForSelectViewController.h"

#include "sns/controller/detail/PeopleLists.h"

#include "org/view/SelectUserAvatarCollectionView.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"
#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "platform/DispatchQueue.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

namespace {


SelectedUserInfoPtr pickedUser(quint64 uid, const QString& name = QString())
{
    auto user = std::make_shared<SelectedUserInfo>(uid);
    if (!name.isNull())
        user->setStrName(name);
    return user;
}

} // namespace

FriendListForSelectViewController* FriendListForSelectViewController::initWithFrame(const QRectF& frame)
{
    auto* picker = new FriendListForSelectViewController(frame);
    picker->view(); // builds the list and starts loading it
    return picker;
}

void FriendListForSelectViewController::viewInit()
{
    FriendListViewController::viewInit();
    const QPointer<FriendListForSelectViewController> guard(this);
    m_selectionObservers.addObserverExt(QString::number(SelectUserAvatarCollectionView::kSelectionChangedEvent),
                                        [guard](const platform::Notification&) {
        // Posted on any thread; redrawn on the main one.
        platform::DispatchQueue::main()->async([guard] {
            if (guard)
                guard->onSelectUserChange();
        });
    });
}

void FriendListForSelectViewController::onSelectUserChange()
{
    if (!isViewLoaded())
        return;
    UISearchDisplayController* search = searchFriendController();
    UITableView* table = search && search->isActive() ? search->searchResultsTableView() : friendTableView();
    if (table)
        table->reloadData();
}

bool FriendListForSelectViewController::isFixed(quint64 uid) const
{
    return m_selectDelegate && m_selectDelegate->answersIsSelectedOnInitData()
           && m_selectDelegate->isSelectedOnInitData(pickedUser(uid));
}

UITableViewCell* FriendListForSelectViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    const quint64 uid = isResultsTable(tableView) ? hitUidAt(indexPath.row()) : uidAt(indexPath);
    auto* cell = dynamic_cast<UserCell*>(tableView->dequeueReusableCellWithIdentifier(kFriendRowIdentifier));
    if (!cell) {
        cell = new UserCell(UITableViewCellStyle::Default, kFriendRowIdentifier, UserCellButtonStyleNone);
        cell->setEbuttonStyle(UserCellButtonStyleCheckbox);
        // The row takes the taps; its buttons only show.
        cell->btnAdd()->setUserInteractionEnabled(false);
        cell->btnFaceContent()->setUserInteractionEnabled(false);
        cell->setBackgroundColor(Qt::transparent);
        setTextStyle(cell->lbMemo(), kSignatureStyle);
    }
    cell->btnAdd()->setHidden(false);
    setTextWithUid(cell->lbName(), uid);
    const QPointer<UserCell> weakCell(cell);
    setTextWithUid(cell->lbMemo(), uid, QString(), [weakCell](const DetailUserInfoPtr&) {
        if (weakCell)
            weakCell->setNeedsLayout();
    });
    setAvatarWithUid(cell->ivAvatar(), uid);
    cell->setDelegate(this);
    cell->setIndexPath(indexPath);
    if (isFixed(uid) || CurUserInfo::instance().isCurUserUid(uid)) {
        cell->doInitialSelect(true);
    } else {
        const bool chosen = m_selectDelegate && m_selectDelegate->answersIsSelected()
                            && m_selectDelegate->isSelected(pickedUser(uid));
        cell->doSelect(chosen);
    }
    cell->setNeedsLayout();
    return cell;
}

void FriendListForSelectViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const quint64 uid = isResultsTable(tableView) ? hitUidAt(indexPath.row()) : uidAt(indexPath);
    if (uid == 0 || CurUserInfo::instance().isCurUserUid(uid) || isFixed(uid))
        return;
    auto* cell = dynamic_cast<UserCell*>(tableView->cellForRowAtIndexPath(indexPath));
    bool chosen = true;
    if (m_selectDelegate && m_selectDelegate->answersIsSelectedBeforeSelectOneUser())
        chosen = !m_selectDelegate->isSelectedBeforeSelectOneUser(
            pickedUser(uid, cell ? cell->lbName()->text() : QStringLiteral("")));
    if (cell)
        cell->doSelect(chosen);
}

void FriendListForSelectViewController::selectButtonDidClickWithIndexPath(const NSIndexPath& indexPath)
{
    UISearchDisplayController* search = searchFriendController();
    UITableView* table = isSearching() && search ? search->searchResultsTableView() : friendTableView();
    if (table)
        didSelectRowAtIndexPath(table, indexPath);
}

void FriendListForSelectViewController::userfaceDidClickWithIndexPath(const NSIndexPath& indexPath)
{
    if (UITableView* table = friendTableView()) {
        table->selectRowAtIndexPath(indexPath, false, UITableViewScrollPosition::None);
        table->deselectRowAtIndexPath(indexPath, true);
    }
    // While searching, a row beyond the hits names nobody.
    const quint64 uid = isSearching() ? hitUidAt(indexPath.row()) : uidAt(indexPath);
    if (uid == 0)
        return;
    const auto users = UserInterface::singleton();
    const DetailUserInfoPtr cached = users ? users->userInfoFromMemoryWithUid(uid) : nullptr;
    sns_detail::pushPeopleHome(this, uid, cached ? cached->name() : QString());
}
