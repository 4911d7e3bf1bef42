#pragma once

#include <QtGlobal>

class UIViewController;

// How a tab shows its unread mark on the application's tab bar (UIBaseTabBarController).
enum BadgeViewStyle : qint64 {
    BadgeViewStyleNumber = 0, // a counter pill; also any value other than 1
    BadgeViewStyleDot = 1,    // a small dot picture
};

// The badge style a tab's controller asks for, kept on the controller itself; 0 when never set.
qint64 badgeViewStyle(const UIViewController* controller);
void setBadgeViewStyle(UIViewController* controller, qint64 style);
