#pragma once

#include "org/store/OrgSearchResultInfo.h"
#include "org/view/OrgSearchResultCell.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QString>

#include <functional>
#include <memory>

// The link of a table's cell-handler chain that serves the rows whose data is an organisation
// search result (an OrgSearchResultInfoPtr); any other row goes on to the next link. A tap on
// a row opens a chat with the person (the own home page for oneself); a tap on the avatar
// opens that person's home page. Main thread.
class OrgSearchResultCellHandler : public ZqBaseCellHandler, public OrgSearchResultCellDelegate {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("SearchOrgCell");

    // Looks up the department, class or unit name of a user of a user type, and hands it to
    // the block on the main queue.
    using NodeNameLookup = std::function<void(std::uint64_t uid, std::int64_t userType,
                                              std::function<void(const QString&)> completeBlock)>;

    OrgSearchResultCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler,
                               NodeNameLookup nodeNameLookup);

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    void avatarDidClickWithUid(std::uint64_t uid) override;

    // Fills the row for the result: texts by uid, the account number, the node name (looked up
    // once and kept in the result).
    void fillCell(OrgSearchResultCell* cell, const OrgSearchResultInfoPtr& result);

private:
    void push(UIViewController* screen);

    NodeNameLookup m_nodeNameLookup;
};
