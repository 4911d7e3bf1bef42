#include "group/controller/SearchLocalGroupCellHandler.h"

#include "group/controller/GroupChatManageViewController.h"
#include "group/controller/detail/GroupScreens.h"
#include "group/core/GroupInfo.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

namespace {

GroupInfoPtr groupOf(const QVariant& data)
{
    return data.canConvert<GroupInfoPtr>() ? data.value<GroupInfoPtr>() : nullptr;
}

} // namespace

SearchLocalGroupCellHandler::SearchLocalGroupCellHandler(UIViewController* controller,
                                                         std::unique_ptr<ZqBaseCellHandler> nextHandler)
    : ZqBaseCellHandler(controller, std::move(nextHandler))
{
}

std::unique_ptr<SearchLocalGroupCellHandler>
SearchLocalGroupCellHandler::initWithController(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> next)
{
    return std::make_unique<SearchLocalGroupCellHandler>(controller, std::move(next));
}

double SearchLocalGroupCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                            const QVariant& data)
{
    if (groupOf(data))
        return SearchLocalGroupCell::defaultHeight();
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data)
                         : ZqBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
}

UITableViewCell* SearchLocalGroupCellHandler::cellForRowAtIndexPath(UITableView* tableView,
                                                                    const NSIndexPath& indexPath, const QVariant& data)
{
    const GroupInfoPtr group = groupOf(data);
    if (!group) {
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    }
    auto* cell = dynamic_cast<SearchLocalGroupCell*>(tableView->dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<SearchLocalGroupCell>(UITableViewCellStyle::Default, kReuseIdentifier);
    const qint32 dispType = group->groupDispType();
    cell->groupTypeName()->setText(group->groupDispTypeName());
    cell->setDispType(dispType);
    cell->setGidString(group->stringGid());
    cell->setDelegate(this);
    if (dispType == GroupInfo::kDispDiscussion) {
        cell->avatarView()->setImage(UIImage::imageNamed(QStringLiteral("face_discuss.png")));
        cell->nameLabel()->setText(QStringLiteral("%1(%2)").arg(group->strName).arg(group->dwMemberNum));
    } else {
        cell->avatarView()->setImage(UIImage::imageNamed(QStringLiteral("face_group.png")));
        cell->nameLabel()->setText(group->strName);
    }
    return cell;
}

void SearchLocalGroupCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                          const QVariant& data)
{
    if (const GroupInfoPtr group = groupOf(data))
        group_detail::pushScreen(controller(), group_detail::groupChatScreen(group->stringGid()));
    if (nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

void SearchLocalGroupCellHandler::avatarDidClickWithStringGid(const QString& gid, qint32 dispType)
{
    if (!controller())
        return;
    auto* settings = GroupChatManageViewController::initWithGroupId(gid, dispType, false);
    settings->setIsEditStatus(false);
    group_detail::pushScreen(controller(), settings);
}
