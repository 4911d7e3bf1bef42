#pragma once

#include "app_center/msgcell/AppMsgCellHandler.h"

// The link of the plain flower messages, whose tap lets flowers fall. Not part of this build:
// every message goes on to the successor.
class SendFlowerDefaultMsgCellHandler : public AppMsgCellHandler {
public:
    using AppMsgCellHandler::AppMsgCellHandler;
};
