#pragma once

// The screen framework's names of the SDK's view-tree searches.
#include "foundation_sdk/ui/ZEBViewTree.h"

template<typename T>
T* descendantOrSelfWithClass(UIView* view)
{
    return zeb_descendantOrSelfWithClass<T>(view);
}

template<typename T>
T* ancestorOrSelfWithClass(UIView* view)
{
    return zeb_ancestorOrSelfWithClass<T>(view);
}

inline void removeAllSubviews(UIView* view)
{
    zeb_removeAllSubviews(view);
}

inline UIViewController* viewController(const UIView* view)
{
    return zeb_viewController(view);
}
