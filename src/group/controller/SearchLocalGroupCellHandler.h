#pragma once

#include "group/controller/SearchLocalGroupCell.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

// The link of a table's cell-handler chain that serves the rows whose data is a stored group
// (a GroupInfoPtr) among local search results; every other row goes on to the next link. A
// tap on a row opens the group chat and is then passed on as well; a tap on the avatar opens
// the group's settings screen. Main thread.
class SearchLocalGroupCellHandler : public ZqBaseCellHandler, public avatarClickDelegate {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("SearchLocalGroupCell");

    SearchLocalGroupCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler);
    static std::unique_ptr<SearchLocalGroupCellHandler> initWithController(UIViewController* controller,
                                                                           std::unique_ptr<ZqBaseCellHandler> next);

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    void avatarDidClickWithStringGid(const QString& gid, qint32 dispType) override;
};
