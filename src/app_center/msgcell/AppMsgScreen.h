#pragma once

#include "app_center/model/AppInfo.h"

class UITableView;
class UIViewController;

// What the cell handlers of an application's message screen use of that screen: its table,
// which they reload after changing a message, and its place in the navigation, from which they
// open other screens. The message screen implements it; tests host the handlers in a table
// screen of their own. Main thread.
class AppMsgScreen {
public:
    virtual ~AppMsgScreen() = default;

    virtual UITableView* tableView() const = 0;
    // The screen itself: the handlers push from it and watch it to know when it has gone.
    virtual UIViewController* viewController() = 0;
    // The record of the application whose messages the screen shows; none when neither the store
    // nor the platform knows it.
    virtual AppInfoPtr appInfo() const { return nullptr; }
};
