#pragma once

#include "app_center/msgcell/AppMsgCellHandler.h"

// The link of the prize messages (type 15: application 1064 or 9122 with code "9180"): rows and
// heights are the application centre's base rows; a tap on a rich-text message opens a new draw
// screen on the message screen, every other tap goes on to the successor. Main thread.
class LotteryMsgCellHandler : public AppMsgCellHandler {
public:
    using AppMsgCellHandler::AppMsgCellHandler;

    void didSelectRow(const MsgBasePtr& message) override;
    // Pushes a new draw screen on the ordinary ticket from the message screen (nothing without
    // one); the navigation owns it.
    void doLottery();

protected:
    bool servesRichTextRows() const override { return true; }
};
