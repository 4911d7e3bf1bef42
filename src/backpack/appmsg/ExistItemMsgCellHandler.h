#pragma once

#include "app_center/msgcell/AppMsgCellHandler.h"
#include "backpack/appmsg/ExistItemMsgCell.h"

#include <functional>

// The link of the received-item messages: each is an item card (ExistItemMsgCell) whose backpack
// button opens the backpack and whose topic button leaves the message screen for the friend
// circle. Every other message goes to the successor. Main thread.
class ExistItemMsgCellHandler : public AppMsgCellHandler, public ExistItemMsgCellDelegate {
public:
    // The main tab the topic button selects.
    static constexpr int kFriendCircleTab = 1;
    // How a main tab is selected; the shell installs it at start-up (the tab bar lives above this
    // module). Without it the topic button only leaves the message screen.
    static void setMainTabSelector(std::function<void(int tab)> selector);

    using AppMsgCellHandler::AppMsgCellHandler;

    double cellHeightForMessage(const MsgBasePtr& message) override;
    UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView* tableView) override;

    // Pushes the backpack from the message screen.
    void gotoBackpack() override;
    // Leaves the message screen without animation, then selects the friend circle's tab.
    void gotoFriendCircle() override;
};
