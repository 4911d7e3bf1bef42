#include "find_friend/view/ConditionalSearchFriendCellHandler.h"

#include "find_friend/core/FindFriendResultModel.h"
#include "find_friend/junior_and_senior/view/detail/WelcomeGuideNames.h"

#include "user/view/AvatarWithUid.h"

#include "uikit/UILabel.h"

bool ConditionalSearchFriendCellHandler::configureCell(FindResultTableViewCell& cell, const QVariant& record)
{
    if (!record.canConvert<FindFriendResultModel>())
        return false;
    const auto person = record.value<FindFriendResultModel>();
    setAvatarWithUid(cell.avaterView(), person.uid);
    cell.nameLabel()->setText(person.name);
    cell.classLabel()->setText(person.className);
    cell.addressLabel()->setText(welcome_guide::fullSectionName(person.nativeCode));
    cell.setUid(person.uid);
    cell.setSexType(person.gender);
    cell.setIsFollow(person.isFollow);
    cell.setIsKeyWordSearchPage(false);
    return true;
}

std::uint64_t ConditionalSearchFriendCellHandler::uidOf(const QVariant& record) const
{
    return record.value<FindFriendResultModel>().uid;
}

QVariant ConditionalSearchFriendCellHandler::withFollowed(const QVariant& record, bool followed) const
{
    auto person = record.value<FindFriendResultModel>();
    person.isFollow = followed;
    return QVariant::fromValue(person);
}
