#pragma once

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"

// A button with an icon (30 x 30) left of its title. Main thread.
class UICustomActionButton : public UIButton {
public:
    using UIButton::UIButton;

    // Made on first read, with a zero frame, beside the title label.
    UIImageView* titleImageView();
    void setTitleImageView(UIImageView* view);

    void layoutSubviews() override;

private:
    UIImageView* m_titleImageView = nullptr; // owned as a subview
};
