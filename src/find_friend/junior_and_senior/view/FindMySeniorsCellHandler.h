#pragma once

#include "ui_framework/controller/ZqBaseCellHandler.h"

// Every row of the seniors a junior may apply to (a SeniorInfo each): 70 points high, and a
// tap opens the senior's detail with the apply button. Main thread.
class FindMySeniorsCellHandler : public ZqBaseCellHandler {
public:
    using ZqBaseCellHandler::ZqBaseCellHandler;

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
};
