#include "foundation/category/ApplicationExt.h"

#include <uikit/UIApplication.h>
#include <uikit/UINavigationController.h>
#include <uikit/UITabBarController.h>
#include <uikit/UIWindow.h>

UIViewController* topViewController()
{
    UIWindow* window = UIApplication::sharedApplication()->keyWindow();
    return window ? topViewController(window->rootViewController()) : nullptr;
}

UIViewController* topViewController(UIViewController* controller)
{
    if (!controller)
        return nullptr;
    if (auto* tabs = dynamic_cast<UITabBarController*>(controller)) {
        if (auto* navigation = dynamic_cast<UINavigationController*>(tabs->selectedViewController()))
            return topViewController(navigation->topViewController());
    }
    if (UIViewController* presented = controller->presentedViewController()) {
        if (auto* navigation = dynamic_cast<UINavigationController*>(presented))
            return topViewController(navigation->topViewController());
        return topViewController(presented);
    }
    return controller;
}
