#pragma once

#include "uikit/UIView.h"

// The plain root view of the general settings.
class GeneralSettingView : public UIView {
public:
    using UIView::UIView;
    // The settings' background, stretching with its parent.
    void viewInitializeWithTitle();
};
