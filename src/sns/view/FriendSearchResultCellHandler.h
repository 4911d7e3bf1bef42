#pragma once

#include "org/view/OrgSearchResultCell.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

// The rows of found friends (FriendSearchResultInfo) in a search's results table, drawn like the
// organisation's found people: avatar, name with the account, the signature. A row opens the
// chat with the friend, an avatar the friend's home page; every other row goes on to the next
// link. Main thread.
class FriendSearchResultCellHandler : public ZqBaseCellHandler, private OrgSearchResultCellDelegate {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("FriendSearchResultCell");

    using ZqBaseCellHandler::ZqBaseCellHandler;

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

private:
    void avatarDidClickWithUid(std::uint64_t uid) override;
};
