#pragma once

#include "platform/Installable.h"

class UIViewController;

// The application centre as the me tab sees it: its application-centre entry pushes what this
// makes. The application shell, which reaches the application centre's module, installs its
// maker at start-up; until it does the entry is not shown.
class AppCenterScreen : public platform::Installable<AppCenterScreen> {
public:
    virtual ~AppCenterScreen() = default;
    // Whether there is an application list to open; none by default.
    virtual bool hasAppList() const { return false; }
    // A new application list for the caller to push (it takes it); none by default. Main thread.
    virtual UIViewController* createAppListController() { return nullptr; }
};
