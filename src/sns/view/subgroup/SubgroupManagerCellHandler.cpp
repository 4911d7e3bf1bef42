#include "sns/view/subgroup/SubgroupManagerCellHandler.h"

#include "sns/controller/SubgroupManagerViewController.h"

#include "uikit/UITableView.h"

SubgroupManagerCellHandler::SubgroupManagerCellHandler(UIViewController* controller,
                                                       std::unique_ptr<ZqBaseCellHandler> nextHandler)
    : ZqBaseCellHandler(controller, std::move(nextHandler))
{
}

SubgroupManagerViewController* SubgroupManagerCellHandler::manager() const
{
    return dynamic_cast<SubgroupManagerViewController*>(controller());
}

double SubgroupManagerCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                           const QVariant& data)
{
    m_isEditing = data.toBool();
    if (indexPath.row() == 0)
        return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
    return m_isEditing && indexPath.row() == 1 ? 0 : SubgroupManagerCell::kHeight;
}

UITableViewCell* SubgroupManagerCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                   const QVariant& data)
{
    const auto group = data.value<FriendGroupInfoPtr>();
    if (indexPath.row() == 0 || !group)
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    auto* cell =
        dynamic_cast<SubgroupManagerCell*>(tableView->dequeueReusableCellWithIdentifier(SubgroupManagerCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<SubgroupManagerCell>();
    cell->setHidden(m_isEditing && indexPath.row() == 1);
    cell->setDelegate(this);
    cell->setIndexPath(indexPath);
    cell->setEditStyle(m_isEditing);
    cell->setSubgroupInfo(group->sName);
    return cell;
}

void SubgroupManagerCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    if (nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

void SubgroupManagerCellHandler::subgroupChangeName(const QString& newName, const QString& oldName)
{
    SubgroupManagerViewController* screen = manager();
    if (!screen)
        return;
    for (const FriendGroupInfoPtr& group : screen->subgroupArray()) {
        if (group->sName != oldName)
            continue;
        QList<SubgroupOperationInfoPtr>& pending = screen->modifyGroupArray();
        for (qsizetype index = 0; index < pending.size(); ++index) {
            if (pending.at(index)->dwID != group->dwID)
                continue;
            // Back to the name it has: nothing left to rename.
            if (newName == group->sName && pending.at(index)->operationType == SubgroupOperationInfo::kRename)
                pending.removeAt(index);
            else
                pending.at(index)->name = newName;
            return;
        }
        if (newName == group->sName)
            return;
        pending.append(
            std::make_shared<SubgroupOperationInfo>(SubgroupOperationInfo{group->dwID, newName, SubgroupOperationInfo::kRename}));
        return;
    }
}

void SubgroupManagerCellHandler::subgroupKeepChangeName(const QString& newName, const QString& oldName)
{
    SubgroupManagerViewController* screen = manager();
    if (!screen)
        return;
    for (const FriendGroupInfoPtr& group : screen->subgroupArray()) {
        if (group->sName == oldName)
            group->sName = newName;
    }
}
