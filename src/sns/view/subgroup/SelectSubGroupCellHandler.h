#pragma once

#include "ui_framework/controller/ZqBaseCellHandler.h"

// The sub-group rows of the chooser (rows 1 and up; the cell's data its FriendGroupInfo), with
// the tick on the chosen row: row 1, the default sub-group, until the user picks another.
// Main thread.
class SelectSubGroupCellHandler : public ZqBaseCellHandler {
public:
    SelectSubGroupCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler);

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    const NSIndexPath& selectedIndexPath() const { return m_selectedIndexPath; }

private:
    NSIndexPath m_selectedIndexPath;
};
