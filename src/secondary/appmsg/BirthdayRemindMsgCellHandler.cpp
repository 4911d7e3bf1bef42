#include "secondary/appmsg/BirthdayRemindMsgCellHandler.h"

#include "secondary/appmsg/BirthdayRemindMsgCell.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"

#include "message/content/MessageContentBirthdayRemind.h"

#include "uikit/UITableView.h"

namespace {

std::shared_ptr<MessageContentBirthdayRemind> reminderOf(const MsgBasePtr& message)
{
    return message ? std::dynamic_pointer_cast<MessageContentBirthdayRemind>(message->content) : nullptr;
}

} // namespace

double BirthdayRemindMsgCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    if (reminderOf(message))
        return BirthdayRemindMsgCell::kHeight;
    return AppMsgCellHandler::cellHeightForMessage(message);
}

UITableViewCell* BirthdayRemindMsgCellHandler::cellRowForMessage(const MsgBasePtr& message, UITableView* tableView)
{
    const auto reminder = reminderOf(message);
    if (!reminder)
        return AppMsgCellHandler::cellRowForMessage(message, tableView);
    auto* cell = dynamic_cast<BirthdayRemindMsgCell*>(
        tableView->dequeueReusableCellWithIdentifier(BirthdayRemindMsgCell::kReuseIdentifier));
    if (!cell) {
        cell = new BirthdayRemindMsgCell(UITableViewCellStyle::Subtitle, BirthdayRemindMsgCell::kReuseIdentifier);
        cell->setBackgroundColor(Qt::transparent);
    }
    cell->setTitleLabWithContent(reminder->content, reminder->name);
    return cell;
}

void BirthdayRemindMsgCellHandler::didSelectRow(const MsgBasePtr& message)
{
    const auto reminder = reminderOf(message);
    if (!reminder) {
        AppMsgCellHandler::didSelectRow(message);
        return;
    }
    const auto home = std::dynamic_pointer_cast<PersonalHomeInterfaceInstance>(InterfaceFactory::factory().personalHomeInterface());
    if (home)
        pushFromController(home->createYbQXVwCtrlPeopleHome(reminder->uid, reminder->name));
}
