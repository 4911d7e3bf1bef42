#include "org/controller/OrgListForSelectViewController.h"

#include "org/store/OrgSearchResultInfo.h"
#include "org/view/SelectUserAvatarCollectionView.h"

#include "foundation/event/UiNotification.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "user/core/CurUserInfo.h"
#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include <QPointer>

namespace {

constexpr qint32 kPickerLeafCheckBox = 2;
constexpr qint32 kPickerResultCheckBox = UserCellButtonStyleCheckbox;
constexpr qint32 kPickerNoMark = 0;
constexpr qint64 kPickerSignatureText = 1;

std::uint64_t pickerResultUid(const QVariant& entry)
{
    const auto result = entry.canConvert<OrgSearchResultInfoPtr>() ? entry.value<OrgSearchResultInfoPtr>() : nullptr;
    return result ? result->uid : 0;
}

SelectedUserInfoPtr pickedUser(std::uint64_t uid)
{
    return std::make_shared<SelectedUserInfo>(uid);
}

// Tree leaves and result rows show the marks alike.
template<typename Cell>
void showMark(Cell* cell, OrgListForSelectViewController::Mark mark)
{
    if (mark == OrgListForSelectViewController::Mark::Fixed)
        cell->doInitialSelect(true);
    else
        cell->doSelect(mark == OrgListForSelectViewController::Mark::Chosen);
}

} // namespace

OrgListForSelectDelegate* OrgListForSelectViewController::selectDelegate() const
{
    return dynamic_cast<OrgListForSelectDelegate*>(delegate());
}

void OrgListForSelectViewController::viewInit()
{
    OrgListViewController::viewInit();
    addNotify();
}

void OrgListForSelectViewController::addNotify()
{
    observeOnMain(SelectUserAvatarCollectionView::kSelectionChangedEvent, [](OrgListViewController& screen, const UiNotification& event) {
        static_cast<OrgListForSelectViewController&>(screen).onSelectUserChange(event);
    });
}

void OrgListForSelectViewController::onSelectUserChange(const UiNotification& /*event*/)
{
    UITableView* table = searchController() && searchController()->isActive() ? searchController()->searchResultsTableView()
                                                                             : orgTableView();
    if (!table)
        return;
    const QList<NSIndexPath> visible = table->indexPathsForVisibleRows();
    if (!visible.isEmpty())
        table->reloadRowsAtIndexPaths(visible, UITableViewRowAnimation::None);
}

OrgListForSelectViewController::Mark OrgListForSelectViewController::markFor(std::uint64_t uid) const
{
    OrgListForSelectDelegate* host = selectDelegate();
    if (host && host->answersIsSelectedOnInitData() && host->isSelectedOnInitData(pickedUser(uid)))
        return Mark::Fixed;
    // Nobody can choose themselves here.
    if (CurUserInfo::instance().isCurUserUid(uid))
        return Mark::Fixed;
    const bool chosen = host && host->answersIsSelected() && host->isSelected(pickedUser(uid));
    return chosen ? Mark::Chosen : Mark::NotChosen;
}

// --- Rows ---

UITableViewCell* OrgListForSelectViewController::treeCellForNode(UITableView* tableView, const NSIndexPath& indexPath,
                                                                 const TreeNodePtr& node)
{
    if (!node || !node->bIsLeaf()) {
        UITableViewCell* cell = OrgListViewController::treeCellForNode(tableView, indexPath, node);
        cell->setBackgroundColor(Qt::transparent);
        return cell;
    }
    auto* cell = dynamic_cast<CheckedTreeLeafCell*>(tableView->dequeueReusableCellWithIdentifier(kLeafReuseIdentifier));
    if (!cell) {
        cell = new CheckedTreeLeafCell(UITableViewCellStyle::Default, kLeafReuseIdentifier);
        cell->setBackgroundColor(Qt::transparent);
        cell->faceContentButton()->setUserInteractionEnabled(false);
    }
    cell->setEbuttonStyle(m_bRadioButtonForCellSelected ? kPickerNoMark : kPickerLeafCheckBox);
    cell->setTreeNode(node);
    cell->setIndexPath(indexPath);
    showMark(cell, markFor(node->nodeKey().qwUserId));
    return cell;
}

UITableViewCell* OrgListForSelectViewController::searchCellForEntry(UITableView* tableView, const NSIndexPath& indexPath,
                                                                    const QVariant& entry)
{
    if (entry.typeId() == QMetaType::QString) {
        UITableViewCell* cell = OrgListViewController::searchCellForEntry(tableView, indexPath, entry);
        cell->textLabel()->setFont(UIFont::systemFontOfSize(14));
        return cell;
    }
    auto* cell = dynamic_cast<UserCell*>(tableView->dequeueReusableCellWithIdentifier(kResultReuseIdentifier));
    if (!cell) {
        cell = new UserCell(UITableViewCellStyle::Default, kResultReuseIdentifier, kPickerNoMark);
        cell->setBackgroundColor(Qt::transparent);
        cell->btnAdd()->setHidden(false);
        cell->btnAdd()->setUserInteractionEnabled(false);
        cell->btnFaceContent()->setUserInteractionEnabled(false);
        setTextStyle(cell->lbMemo(), kPickerSignatureText);
    }
    cell->setEbuttonStyle(m_bRadioButtonForCellSelected ? kPickerNoMark : kPickerResultCheckBox);
    const std::uint64_t uid = pickerResultUid(entry);
    setAvatarWithUid(cell->ivAvatar(), uid);
    setTextWithUid(cell->lbName(), uid);
    const QPointer<UserCell> weakCell(cell);
    setTextWithUid(cell->lbMemo(), uid, [weakCell](const DetailUserInfoPtr&) {
        if (weakCell)
            weakCell->setNeedsLayout();
    });
    showMark(cell, markFor(uid));
    cell->setIndexPath(indexPath);
    return cell;
}

// --- Taps ---

void OrgListForSelectViewController::didSelectLeaf(const NSIndexPath& indexPath, const TreeNodePtr& node)
{
    const QPointer<UITableView> table(orgTableView());
    choose(node->nodeKey().qwUserId, node->strTitle(), true, [table, indexPath](bool chosen) {
        if (auto* cell = table ? dynamic_cast<CheckedTreeLeafCell*>(table->cellForRowAtIndexPath(indexPath)) : nullptr)
            cell->doSelect(chosen);
    });
}

void OrgListForSelectViewController::didSelectSearchResult(UITableView* tableView, const NSIndexPath& indexPath,
                                                           const QVariant& entry)
{
    auto* cell = dynamic_cast<UserCell*>(tableView->cellForRowAtIndexPath(indexPath));
    const QString name = cell ? cell->lbName()->text() : QString();
    const QPointer<UITableView> table(tableView);
    choose(pickerResultUid(entry), name, false, [table, indexPath](bool chosen) {
        if (auto* cell = table ? dynamic_cast<UserCell*>(table->cellForRowAtIndexPath(indexPath)) : nullptr)
            cell->doSelect(chosen);
    });
}

void OrgListForSelectViewController::choose(std::uint64_t uid, const QString& name, bool fromTree,
                                            const std::function<void(bool)>& mark)
{
    OrgListForSelectDelegate* host = selectDelegate();
    auto report = [host](std::uint64_t who, const QString& as) {
        if (!host || !host->answersDidSelectedLeafWithUserInfo())
            return;
        auto user = std::make_shared<SelectedUserInfo>(who);
        user->setStrName(as);
        host->orgListViewDidSelectedLeafWithUserInfo(user);
    };
    if (CurUserInfo::instance().isCurUserUid(uid)) {
        // Nothing to toggle: a single-choice host refuses with its own message.
        report(uid, fromTree ? name : QStringLiteral(""));
        return;
    }
    if (host && host->answersIsSelectedOnInitData() && host->isSelectedOnInitData(pickedUser(uid)))
        return;
    bool chosen = true;
    if (host && host->answersIsSelectedBeforeSelectOneUser())
        chosen = !host->isSelectedBeforeSelectOneUser(pickedUser(uid));
    mark(chosen);
    report(uid, name);
}

// --- Search ---

void OrgListForSelectViewController::searchDisplayControllerWillBeginSearch(UISearchDisplayController* controller)
{
    OrgListViewController::searchDisplayControllerWillBeginSearch(controller);
    if (OrgListForSelectDelegate* host = selectDelegate())
        host->searchDisplayControllerWillBeginSearch(this, controller);
}

void OrgListForSelectViewController::searchDisplayControllerWillEndSearch(UISearchDisplayController* controller)
{
    if (OrgListForSelectDelegate* host = selectDelegate())
        host->searchDisplayControllerWillEndSearch(this, controller);
}
