#include "sns/view/FriendSearchResultCellHandler.h"

#include "sns/core/FriendSearchResultInfo.h"

#include "org/view/PersonScreens.h"

#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

namespace {

// The second line shows the friend's signature.
constexpr qint64 kSignatureStyle = 1;

FriendSearchResultInfoPtr friendOf(const QVariant& data)
{
    return data.canConvert<FriendSearchResultInfoPtr>() ? data.value<FriendSearchResultInfoPtr>() : nullptr;
}

} // namespace

double FriendSearchResultCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                              const QVariant& data)
{
    if (friendOf(data))
        return OrgSearchResultCell::defaultHeight();
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data)
                         : ZqBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
}

UITableViewCell* FriendSearchResultCellHandler::cellForRowAtIndexPath(UITableView* tableView,
                                                                      const NSIndexPath& indexPath, const QVariant& data)
{
    const FriendSearchResultInfoPtr found = friendOf(data);
    if (!found) {
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    }
    auto* cell = dynamic_cast<OrgSearchResultCell*>(tableView->dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell) {
        cell = ZqBaseTableViewCell::create<OrgSearchResultCell>(UITableViewCellStyle::Default, kReuseIdentifier);
        setTextStyle(cell->lbMemo(), kSignatureStyle);
    }
    cell->setUid(found->uid);
    cell->accountIDLab()->setText(found->accountID.trimmed().isEmpty() ? QString()
                                                                      : QStringLiteral("(%1)").arg(found->accountID));
    setTextWithUid(cell->lbName(), found->uid);
    setTextWithUid(cell->lbMemo(), found->uid, QString());
    setAvatarWithUid(cell->ivAvatar(), found->uid);
    cell->orgNodeName()->setText(QString());
    cell->setDelegate(this);
    cell->setNeedsLayout();
    return cell;
}

void FriendSearchResultCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                            const QVariant& data)
{
    const FriendSearchResultInfoPtr found = friendOf(data);
    if (!found) {
        if (nextHandler())
            nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
        return;
    }
    orgPushPersonScreen(controller(), orgPersonChatScreen(found->uid));
}

void FriendSearchResultCellHandler::avatarDidClickWithUid(std::uint64_t uid)
{
    orgPushPersonScreen(controller(), orgPersonHomeScreen(uid));
}
