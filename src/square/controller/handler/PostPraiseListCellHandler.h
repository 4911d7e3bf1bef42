#pragma once

#include "ui_framework/controller/ZqBaseCellHandler.h"

// The rows of a post's praise list, one a praise, 70 points each; a row or its avatar opens the
// home page of the user who praised. The data is the screen's praise list. Main thread.
class PostPraiseListCellHandler : public ZqBaseCellHandler {
public:
    static constexpr double kRowHeight = 70;

    using ZqBaseCellHandler::ZqBaseCellHandler;

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
};
