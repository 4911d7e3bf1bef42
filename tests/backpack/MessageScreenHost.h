#pragma once

#include "app_center/msgcell/AppMsgScreen.h"

// An application's message screen as a cell handler sees it: the screen it pushes from, no
// table.
class MessageScreenHost : public AppMsgScreen {
public:
    UITableView* tableView() const override { return nullptr; }
    UIViewController* viewController() override { return screen; }
    UIViewController* screen = nullptr; // owned by the navigation controller
};
