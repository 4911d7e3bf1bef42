#pragma once

#include "app_center/msgcell/AppMsgCellHandler.h"

// The link of the received-item messages (the backpack, the friend circle). Their rows are not
// part of this build: every message goes on to the successor.
class ExistItemMsgCellHandler : public AppMsgCellHandler {
public:
    using AppMsgCellHandler::AppMsgCellHandler;
};
