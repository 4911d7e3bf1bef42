#pragma once

#include "ui_framework/controller/ZqBaseCellHandler.h"

// The rows of the tutor's juniors: row 0 the entry to the juniors' requests (58 points, the
// request count as its data), every other row a junior (60 points, a JuniorInfo) whose tap
// opens a chat with the junior. A tap on the entry opens the requests, marks them read and
// takes the red point away. Main thread.
class MyJuniorCellHandler : public ZqBaseCellHandler {
public:
    using ZqBaseCellHandler::ZqBaseCellHandler;

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    // The count the entry row was last given.
    qint64 juniorApplyCount() const { return m_juniorApplyCount; }

private:
    qint64 m_juniorApplyCount = 0;
};
