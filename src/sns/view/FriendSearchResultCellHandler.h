#pragma once

#include "org/view/OrgSearchResultCell.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

class FriendSearchResultCell;

// The rows of found friends (FriendSearchResultInfo) in a search's results table: avatar, name
// with the account, the signature and the friend group's name. A row opens the chat with the
// friend, an avatar the friend's home page; rows of other data, and every selection after it
// was handled, go on to the next link. Main thread.
class FriendSearchResultCellHandler : public ZqBaseCellHandler, private OrgSearchResultCellDelegate {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("SearchFriendlCell");

    using ZqBaseCellHandler::ZqBaseCellHandler;

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

private:
    void avatarDidClickWithUid(std::uint64_t uid) override;
};
