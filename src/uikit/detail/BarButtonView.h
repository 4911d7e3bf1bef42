#pragma once

#include "uikit/UIBarButtonItem.h"

class UIView;

namespace detail {

// The button a bar shows for an item (not a space, not a custom view): its image or title,
// bold for a Done item, white on a black bar unless the item has a tint; a tap triggers the
// item while it lives.
UIView* makeBarButtonView(const UIBarButtonItemPtr& item, bool onBlackBar);

} // namespace detail
