#include "square/controller/handler/CommunityAndTeamMemberInfoCellHandler.h"

#include "square/view/CommunityAndTeamMemberInfoCell.h"

#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

double CommunityAndTeamMemberInfoCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                      const QVariant& data)
{
    if (indexPath.section() == kSection)
        return kRowHeight;
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
}

UITableViewCell* CommunityAndTeamMemberInfoCellHandler::cellForRowAtIndexPath(UITableView* tableView,
                                                                              const NSIndexPath& indexPath,
                                                                              const QVariant& data)
{
    if (indexPath.section() != kSection)
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    auto* cell = dynamic_cast<CommunityAndTeamMemberInfoCell*>(
        tableView->dequeueReusableCellWithIdentifier(CommunityAndTeamMemberInfoCell::kReuseIdentifier));
    if (!cell) {
        cell = ZqBaseTableViewCell::create<CommunityAndTeamMemberInfoCell>(UITableViewCellStyle::Default,
                                                                           CommunityAndTeamMemberInfoCell::kReuseIdentifier);
        cell->setAvatarTapDelegate(dynamic_cast<CommunityAndTeamMemberAvatarTapDelegate*>(controller()));
    }
    cell->drawUserInfoCellWithUserRole(data.toString());
    return cell;
}

void CommunityAndTeamMemberInfoCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                    const QVariant& data)
{
    if (nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}
