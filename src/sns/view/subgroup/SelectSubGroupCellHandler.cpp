#include "sns/view/subgroup/SelectSubGroupCellHandler.h"

#include "sns/view/subgroup/SelectSubGroupCell.h"

#include "sns/core/FriendGroupInfo.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

SelectSubGroupCellHandler::SelectSubGroupCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler)
    : ZqBaseCellHandler(controller, std::move(nextHandler))
{
}

double SelectSubGroupCellHandler::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath, const QVariant&)
{
    return indexPath.row() == 0 ? 0 : SelectSubGroupCell::kHeight;
}

UITableViewCell* SelectSubGroupCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                  const QVariant& data)
{
    auto* cell = dynamic_cast<SelectSubGroupCell*>(tableView->dequeueReusableCellWithIdentifier(SelectSubGroupCell::kReuseIdentifier));
    if (!cell) {
        cell = ZqBaseTableViewCell::create<SelectSubGroupCell>();
        if (!m_selectedIndexPath.isValid())
            m_selectedIndexPath = NSIndexPath::indexPathForRow(1, 0);
    }
    cell->selectedImageView()->setHidden(indexPath != m_selectedIndexPath);
    const auto group = data.value<FriendGroupInfoPtr>();
    cell->subGroupName()->setText(group ? group->sName : QString());
    return cell;
}

void SelectSubGroupCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant&)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row() == 0)
        return;
    m_selectedIndexPath = indexPath;
    tableView->reloadData();
}
