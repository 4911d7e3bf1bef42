#include "ui_framework/pull_refresh/detail/RefreshInset.h"

#include "uikit/UIScrollView.h"

#include <algorithm>

namespace ui_framework::detail {

void closeRefreshInset(UIScrollView* list, const UIEdgeInsets& rest, double seconds)
{
    list->setContentInset(rest);
    // Moving the offset now would jump the list away from where its motion is taking it.
    if (list->isDecelerating())
        return;
    const QPointF offset = list->contentOffset();
    const QPointF target(offset.x(), std::max(offset.y(), -rest.top));
    // Without animation the call also stops an opening that is still under way (a refresh
    // begun by code and answered at once), which would otherwise carry the list back open.
    UIView::animate(seconds, 0, UIViewAnimationOption::AllowUserInteraction,
                    [list, target] { list->setContentOffset(target, false); });
}

} // namespace ui_framework::detail
