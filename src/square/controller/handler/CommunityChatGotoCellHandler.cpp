#include "square/controller/handler/CommunityChatGotoCellHandler.h"

#include "square/view/CommunityAndTeamLabelGotoCell.h"

#include "im/IMInterface.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Log.h"

#include "uikit/UITableView.h"

qint64 CommunityChatGotoCellHandler::numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (section == kSection)
        return 1;
    return nextHandler() ? nextHandler()->numberOfRowsInSection(tableView, section, data) : 0;
}

double CommunityChatGotoCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                             const QVariant& data)
{
    if (indexPath.section() == kSection)
        return kRowHeight;
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
}

UITableViewCell* CommunityChatGotoCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                     const QVariant& data)
{
    if (indexPath.section() != kSection)
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    auto* cell = dynamic_cast<CommunityAndTeamLabelGotoCell*>(
        tableView->dequeueReusableCellWithIdentifier(CommunityAndTeamLabelGotoCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<CommunityAndTeamLabelGotoCell>(UITableViewCellStyle::Default,
                                                                          CommunityAndTeamLabelGotoCell::kReuseIdentifier);
    cell->drawCellWithTitle(data.toString());
    return cell;
}

void CommunityChatGotoCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                           const QVariant& data)
{
    if (indexPath.section() != kSection) {
        if (nextHandler())
            nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
        return;
    }
    const auto im = std::dynamic_pointer_cast<IMInterface>(InterfaceFactory::factory().imInterface());
    UIViewController* chat = im ? im->createGroupChatController(QString::number(data.toULongLong())) : nullptr;
    if (!chat) {
        LOG_INFO("no group chat for community group %lld", data.toULongLong());
        return;
    }
    if (controller())
        zq_pushViewController(controller(), chat, true);
}
