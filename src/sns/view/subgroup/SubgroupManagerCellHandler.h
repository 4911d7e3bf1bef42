#pragma once

#include "sns/view/subgroup/SubgroupManagerCell.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

class SubgroupManagerViewController;

// Rows 1 and up of the sub-group manager, one sub-group each (row 1 the default sub-group,
// hidden in edit mode); the height query's data is the edit mode, a cell's its FriendGroupInfo.
// As its cells' delegate it records each rename as one pending operation per sub-group, holding
// the latest text. Passes row 0 and every selection on. Main thread.
class SubgroupManagerCellHandler : public ZqBaseCellHandler, public SubgroupChangeNameDelegate {
public:
    SubgroupManagerCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler);

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    void subgroupChangeName(const QString& newName, const QString& oldName) override;
    void subgroupKeepChangeName(const QString& newName, const QString& oldName) override;

    bool isEditing() const { return m_isEditing; }

private:
    SubgroupManagerViewController* manager() const;

    bool m_isEditing = false;
};
