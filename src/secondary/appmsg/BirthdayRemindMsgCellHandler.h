#pragma once

#include "app_center/msgcell/AppMsgCellHandler.h"

// The link of the birthday reminders in an application's message screen. Their rows are not
// part of this build: every message goes on to the successor.
class BirthdayRemindMsgCellHandler : public AppMsgCellHandler {
public:
    using AppMsgCellHandler::AppMsgCellHandler;
};
