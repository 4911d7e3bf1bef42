#pragma once

#include "uikit/UINavigationController.h"

template<typename T>
qint64 indexOfViewControllerClassInNavigationPushStack(UIViewController* screen)
{
    UINavigationController* navigation = screen ? screen->navigationController() : nullptr;
    if (!navigation)
        return kNotFoundIndex;
    const auto& stack = navigation->viewControllers();
    for (qsizetype i = 0; i < stack.size(); ++i) {
        if (dynamic_cast<T*>(stack[i]))
            return i;
    }
    return kNotFoundIndex;
}
