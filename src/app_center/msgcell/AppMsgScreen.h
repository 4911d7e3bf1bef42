#pragma once

#include "app_center/model/AppInfo.h"

class AppMsgCellHandler;
class UITableView;
class UIViewController;

// What the cell handlers of an application's message screen use of that screen: its table,
// which they reload after changing a message, its place in the navigation, from which they
// open other screens, the application's record and the screens it shows over its list. The
// message screen implements it; tests host the handlers in a table screen of their own. Main
// thread.
class AppMsgScreen {
public:
    virtual ~AppMsgScreen() = default;

    virtual UITableView* tableView() const = 0;
    // The screen itself: the handlers push from it and watch it to know when it has gone.
    virtual UIViewController* viewController() = 0;

    // The first handler of the screen's chain, which answers a tap on any of its rows; none
    // when the screen has no chain.
    virtual AppMsgCellHandler* cellHandler() const { return nullptr; }
    // The record of the application the screen shows; none while it is being looked up, and
    // none for an application that neither the store nor the platform knows.
    virtual AppInfoPtr appInfo() const { return nullptr; }
    // Shows `child` over the message list, below the screen's header (so the header's back
    // button still leaves), as a child of the screen, which then owns it. Without a screen the
    // child is deleted.
    virtual void addChildScreen(UIViewController* child);
};
