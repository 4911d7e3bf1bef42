#pragma once

#include "uikit/UIView.h"

class UIViewController;

// Searches up and down the view tree. Main thread.

// The view when it is a T, else the first T of a depth-first search through its subviews in
// their order; none when nothing matches.
template<typename T>
T* zeb_descendantOrSelfWithClass(UIView* view)
{
    if (!view)
        return nullptr;
    if (auto* match = dynamic_cast<T*>(view))
        return match;
    for (UIView* child : view->subviews()) {
        if (T* match = zeb_descendantOrSelfWithClass<T>(child))
            return match;
    }
    return nullptr;
}

// The view when it is a T, else the nearest T among its ancestors.
template<typename T>
T* zeb_ancestorOrSelfWithClass(UIView* view)
{
    for (UIView* v = view; v; v = v->superview()) {
        if (auto* match = dynamic_cast<T*>(v))
            return match;
    }
    return nullptr;
}

// Removes and deletes every subview, the last first.
void zeb_removeAllSubviews(UIView* view);

// The controller of the nearest ancestor that is a controller's root view; the view itself is
// not asked, so a controller's root view answers the controller containing it.
UIViewController* zeb_viewController(const UIView* view);
