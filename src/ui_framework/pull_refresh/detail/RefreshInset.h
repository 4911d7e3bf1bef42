#pragma once

#include "uikit/UIGeometry.h"

class UIScrollView;

namespace ui_framework::detail {

// Takes a finished refresh's top inset back to `rest`, the one step every pull-down header
// ends with. A list still settling the release that opened it (or a flick) comes to rest inside
// the closed inset by its own motion, which follows the new edge; any other list moves up to
// that edge over `seconds`, still taking touches.
void closeRefreshInset(UIScrollView* list, const UIEdgeInsets& rest, double seconds);

} // namespace ui_framework::detail
