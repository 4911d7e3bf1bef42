#pragma once

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QString>

#include <memory>

// Serves the task home's table while its list of tasks (a TaskInfoList) is empty: one row, 270
// points high, that shows the empty-list picture and a refresh button whose delegate is the
// screen; a tap on it does nothing. A list with tasks goes to the next handler. Main thread.
class TaskEmptyCellHandler : public ZqBaseCellHandler {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TaskEmptyCell");
    static constexpr double kHeight = 270;

    TaskEmptyCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler);

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
};
