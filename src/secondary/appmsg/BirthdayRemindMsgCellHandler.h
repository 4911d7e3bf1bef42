#pragma once

#include "app_center/msgcell/AppMsgCellHandler.h"

// The link of the birthday reminders in the birthday application's message screen: each
// reminder is a row of 60 points (BirthdayRemindMsgCell) whose tap pushes the home page of the
// person it reminds of. Every other message goes to the successor. Main thread.
class BirthdayRemindMsgCellHandler : public AppMsgCellHandler {
public:
    using AppMsgCellHandler::AppMsgCellHandler;

    double cellHeightForMessage(const MsgBasePtr& message) override;
    UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView* tableView) override;
    void didSelectRow(const MsgBasePtr& message) override;
};
