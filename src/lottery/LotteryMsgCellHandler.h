#pragma once

#include "app_center/msgcell/AppMsgCellHandler.h"

// The link of the prize messages: rows and heights are the application centre's base rows; a
// tap on a rich-text message is to open the prize draw, which is not part of this build, so the
// tap is only logged. Other taps go on to the successor. Main thread.
class LotteryMsgCellHandler : public AppMsgCellHandler {
public:
    using AppMsgCellHandler::AppMsgCellHandler;

    void didSelectRow(const MsgBasePtr& message) override;

protected:
    bool servesRichTextRows() const override { return true; }
};
