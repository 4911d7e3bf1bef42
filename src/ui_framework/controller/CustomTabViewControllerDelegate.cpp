#include "ui_framework/controller/CustomTabViewControllerDelegate.h"

#include "uikit/UITabBarController.h"

namespace {

CustomTabViewControllerDelegate* customTabDelegateOf(UIViewController* screen)
{
    return screen ? dynamic_cast<CustomTabViewControllerDelegate*>(screen->tabBarController()) : nullptr;
}

} // namespace

void tellTabBarControllerViewControllerWillApappear(UIViewController* screen)
{
    if (CustomTabViewControllerDelegate* delegate = customTabDelegateOf(screen))
        delegate->viewControllerWillApappear(screen->tabBarController(), screen);
}

void tellTabBarControllerViewControllerWillDispAppear(UIViewController* screen)
{
    if (CustomTabViewControllerDelegate* delegate = customTabDelegateOf(screen))
        delegate->viewControllerWillDispAppear(screen->tabBarController(), screen);
}
