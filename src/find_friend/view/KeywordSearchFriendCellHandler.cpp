#include "find_friend/view/KeywordSearchFriendCellHandler.h"

#include "find_friend/model/SearchUserInfoModel.h"

#include "user/view/AvatarWithUid.h"

#include "uikit/UILabel.h"

bool KeywordSearchFriendCellHandler::configureCell(FindResultTableViewCell& cell, const QVariant& record)
{
    const auto person = zeb_modelCast<SearchUserInfoModel>(record);
    if (!person)
        return false;
    setAvatarWithUid(cell.avaterView(), person->uid);
    cell.nameLabel()->setText(person->userName);
    cell.signatureLabel()->setText(person->signature);
    cell.setUid(person->uid);
    cell.setSexType(person->sex);
    cell.setIsFollow(person->isFollow == 1);
    cell.setIsKeyWordSearchPage(true);
    return true;
}

std::uint64_t KeywordSearchFriendCellHandler::uidOf(const QVariant& record) const
{
    const auto person = zeb_modelCast<SearchUserInfoModel>(record);
    return person ? person->uid : 0;
}

QVariant KeywordSearchFriendCellHandler::withFollowed(const QVariant& record, bool followed) const
{
    if (const auto person = zeb_modelCast<SearchUserInfoModel>(record))
        person->isFollow = followed ? 1 : 0;
    return record;
}
