#pragma once

#include "app_center/msgcell/AppMsgCellHandler.h"

// The link of the ranking notices in an application's message screen: each is a card of 200
// points (RankingListChatTableViewCell) whose touch opens this week's flower ranking of the
// whole unit, whatever the notice says. Every other message goes to the successor. Main thread.
class RankingMsgCellHandler : public AppMsgCellHandler {
public:
    using AppMsgCellHandler::AppMsgCellHandler;

    double cellHeightForMessage(const MsgBasePtr& message) override;
    UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView* tableView) override;
    void didSelectRow(const MsgBasePtr& message) override;

    // Pushes the flower ranking's home on the message screen.
    void doRankingList();
};
