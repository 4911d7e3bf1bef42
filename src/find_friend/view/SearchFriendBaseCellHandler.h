#pragma once

#include "find_friend/view/FindResultTableViewCell.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QVariantList>

#include <cstdint>

// The rows of the friend search's results, one found person each (60 points high, reused
// under "FindResultTableViewCell"): a row or avatar tap opens the person's home page, the follow
// button the friends module's group chooser. A subclass reads its own kind of record.
class SearchFriendBaseCellHandler : public ZqBaseCellHandler, public FindResultCellDelegate {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("FindResultTableViewCell");

    using ZqBaseCellHandler::ZqBaseCellHandler;

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    void findResultCellDidFollowWithUid(std::uint64_t uid) override;
    void findResultCellDidClickAvatarWithUid(std::uint64_t uid) override;

    // The login user followed (or unfollowed) `uid`: the first record of that person takes the
    // flag; its row, or -1 when nobody listed is that person.
    int markFollowed(QVariantList& records, std::uint64_t uid, bool followed);

protected:
    // Fills the cell from the record; false when the record is not of the subclass's kind.
    virtual bool configureCell(FindResultTableViewCell& cell, const QVariant& record) = 0;
    virtual std::uint64_t uidOf(const QVariant& record) const = 0;
    // The record with the followed flag set or cleared.
    virtual QVariant withFollowed(const QVariant& record, bool followed) const = 0;

private:
    void pushHomePage(std::uint64_t uid);
};
