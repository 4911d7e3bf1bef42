#pragma once

#include "find_friend/view/SearchFriendBaseCellHandler.h"

// The rows of a keyword search: SearchUserInfoModel records (shared, in ZEBModelPtr variants),
// the name over the signature.
class KeywordSearchFriendCellHandler : public SearchFriendBaseCellHandler {
public:
    using SearchFriendBaseCellHandler::SearchFriendBaseCellHandler;

protected:
    bool configureCell(FindResultTableViewCell& cell, const QVariant& record) override;
    std::uint64_t uidOf(const QVariant& record) const override;
    QVariant withFollowed(const QVariant& record, bool followed) const override;
};
