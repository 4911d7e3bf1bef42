#pragma once

#include "experience/model/TasksListInfo.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QString>

#include <memory>

// Serves compact task rows in a handler chain whose first row belongs to the next handler: row
// n (n ≥ 1) shows the task at index n of the data's tasks (a std::shared_ptr<TasksListInfo>),
// 42 points high; a row past the list stays empty. Every tap goes to the next handler. Main
// thread.
class TasksListCellHandler : public ZqBaseCellHandler {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TasksListCell");

    TasksListCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler);

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
};
