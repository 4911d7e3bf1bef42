#pragma once

#include "app_center/msgcell/AppMsgCellHandler.h"

// The link of the ranking messages in an application's message screen. The ranking rows and the
// ranking list they open are not part of this build: every message goes on to the successor.
class RankingMsgCellHandler : public AppMsgCellHandler {
public:
    using AppMsgCellHandler::AppMsgCellHandler;
};
