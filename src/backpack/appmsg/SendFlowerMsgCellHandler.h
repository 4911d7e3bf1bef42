#pragma once

#include "app_center/msgcell/AppMsgCellHandler.h"

// The link of the flower-gift messages (the flower row with its send, thank-you and home-page
// actions). Not part of this build: every message goes on to the successor.
class SendFlowerMsgCellHandler : public AppMsgCellHandler {
public:
    using AppMsgCellHandler::AppMsgCellHandler;
};
