#include "sns/view/FriendSearchResultCellHandler.h"

#include "sns/core/FriendGroupDao.h"
#include "sns/core/FriendSearchResultInfo.h"
#include "sns/view/FriendSearchResultCell.h"

#include "org/view/PersonScreens.h"

#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "platform/DispatchQueue.h"

#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include <QPointer>

namespace {

// The second line shows the friend's signature.
constexpr qint64 kSignatureStyle = 1;

FriendSearchResultInfoPtr friendOf(const QVariant& data)
{
    return data.canConvert<FriendSearchResultInfoPtr>() ? data.value<FriendSearchResultInfoPtr>() : nullptr;
}

// Shows the hit's friend-group name in the cell. A hit not looked up yet (a null name) is looked
// up once in the store off the main thread; the answer is kept on the hit whatever happens to
// the cell, and shown only while the cell still shows the same user.
void showSubgroup(FriendSearchResultCell* cell, const FriendSearchResultInfoPtr& found)
{
    cell->subGroupName()->setText(QString());
    if (!found->subgroup.isNull()) {
        cell->subGroupName()->setText(found->subgroup);
        return;
    }
    const QPointer<FriendSearchResultCell> guard(cell);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [guard, found] {
        const QString stored = FriendGroupDao::instance().getFriendGroupNameByGroupID(found->friendgroupId);
        // Not null even when the group is not stored, so the hit is never looked up again.
        const QString name = stored.isNull() ? QStringLiteral("") : stored;
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, found, name] {
            found->subgroup = name;
            if (guard && guard->uid() == found->uid)
                guard->subGroupName()->setText(name);
        });
    });
}

} // namespace

double FriendSearchResultCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                              const QVariant& data)
{
    if (friendOf(data))
        return FriendSearchResultCell::defaultHeight();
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
    auto* cell = dynamic_cast<FriendSearchResultCell*>(tableView->dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell) {
        cell = ZqBaseTableViewCell::create<FriendSearchResultCell>(UITableViewCellStyle::Default, kReuseIdentifier);
        setTextStyle(cell->lbMemo(), kSignatureStyle);
    }
    cell->setUid(found->uid);
    cell->accountIDLab()->setText(found->accountID.trimmed().isEmpty() ? QString() : QStringLiteral("(%1)").arg(found->accountID));
    setTextWithUid(cell->lbName(), found->uid);
    const QPointer<FriendSearchResultCell> guard(cell);
    setTextWithUid(cell->lbMemo(), found->uid, QString(), [guard](const DetailUserInfoPtr&) {
        if (guard)
            guard->setNeedsLayout();
    });
    setAvatarWithUid(cell->ivAvatar(), found->uid);
    showSubgroup(cell, found);
    cell->setDelegate(this);
    cell->setNeedsLayout();
    return cell;
}

void FriendSearchResultCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                            const QVariant& data)
{
    if (const FriendSearchResultInfoPtr found = friendOf(data))
        orgPushPersonScreen(controller(), orgPersonChatScreen(found->uid));
    if (nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

void FriendSearchResultCellHandler::avatarDidClickWithUid(std::uint64_t uid)
{
    orgPushPersonScreen(controller(), orgPersonHomeScreen(uid));
}
