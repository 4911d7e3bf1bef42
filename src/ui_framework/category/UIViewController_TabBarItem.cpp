#include "ui_framework/category/UIViewController_TabBarItem.h"

#include "uikit/UIViewController.h"

namespace {
constexpr char kBadgeViewStyleProperty[] = "tovane_badgeViewStyle";
}

qint64 badgeViewStyle(const UIViewController* controller)
{
    return controller ? controller->property(kBadgeViewStyleProperty).toLongLong() : 0;
}

void setBadgeViewStyle(UIViewController* controller, qint64 style)
{
    if (controller)
        controller->setProperty(kBadgeViewStyleProperty, style);
}
