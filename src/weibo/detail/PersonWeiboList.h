#pragma once

#include <functional>

class UIScrollView;
class UIView;
class UIViewController;

// One user's microblog list as the module's factory hands it to a home page: the screen that
// lists the microblogs, and what the home page gives it before its view loads. The list's own
// screen implements it, so `viewController()` is this same object and a guard on the screen
// guards the list. Main thread.
class PersonWeiboList {
public:
    virtual ~PersonWeiboList() = default;

    virtual UIViewController* viewController() = 0;
    // Run when a pull refreshes the list, for the home page to refresh its own part.
    virtual void setRefreshPersonOtherBlock(std::function<void()> block) = 0;
    // The home page's own part, shown above the rows (not owned until the list shows it).
    virtual void setHeaderView(UIView* headerView) = 0;
    // Run with the list's table on each of its scrolls.
    virtual void setScrollViewDidScrollBlock(std::function<void(UIScrollView*)> block) = 0;
    // Shows the header view again after its height changed, and places what follows the rows.
    virtual void refreshHeaderView() = 0;
};
