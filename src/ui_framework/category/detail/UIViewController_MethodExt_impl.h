#pragma once

#include "ui_framework/category/UIViewController_Navigation.h"

#include "uikit/UIViewController.h"

template<typename T>
UIViewController* dismissToViewController(UIViewController* screen)
{
    if (dynamic_cast<T*>(screen))
        return screen;
    UIViewController* current = screen;
    while (current) {
        UIViewController* presenting = current->presentingViewController();
        dismissViewControllerAnimatedEx(current, false);
        if (!presenting || dynamic_cast<T*>(presenting))
            return presenting;
        current = presenting;
    }
    return nullptr;
}
