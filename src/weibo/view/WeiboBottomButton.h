#pragma once

#include "uikit/UIButton.h"

// A button of the detail page's bottom bar: its icon sits at (30, 9) at 14 × 14 points,
// whatever the button's size. Main thread.
class WeiboBottomButton : public UIButton {
public:
    static constexpr QRectF kImageRect{30, 9, 14, 14};

    using UIButton::UIButton;

    QRectF imageRectForContentRect(const QRectF& contentRect) const override;
};
