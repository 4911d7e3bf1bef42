#pragma once

#include "find_friend/view/SearchFriendBaseCellHandler.h"

// The rows of a search by conditions: FindFriendResultModel records, the name over the class
// and the full name of the home town.
class ConditionalSearchFriendCellHandler : public SearchFriendBaseCellHandler {
public:
    using SearchFriendBaseCellHandler::SearchFriendBaseCellHandler;

protected:
    bool configureCell(FindResultTableViewCell& cell, const QVariant& record) override;
    std::uint64_t uidOf(const QVariant& record) const override;
    QVariant withFollowed(const QVariant& record, bool followed) const override;
};
