#pragma once

#include "ui_framework/controller/ZqBaseCellHandler.h"

// The rows of the junior's seniors: row 0 the entry to the seniors one may apply to (58 points,
// no data), every other row a senior (60 points, a SeniorInfo) whose tap opens a chat with the
// senior. Main thread.
class MySeniorCellHandler : public ZqBaseCellHandler {
public:
    using ZqBaseCellHandler::ZqBaseCellHandler;

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
};
