#pragma once

#include "foundation_sdk/ui/ZEBViewAction.h"

#include <utility>

// The screen framework's names of the SDK's tap and long-press actions.
inline void setTapActionWithBlock(UIView* view, std::function<void()> block)
{
    zeb_setTapActionWithBlock(view, std::move(block));
}
inline void setLongPressActionWithBlock(UIView* view, std::function<void()> block)
{
    zeb_setLongPressActionWithBlock(view, std::move(block));
}
