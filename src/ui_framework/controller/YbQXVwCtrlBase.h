#pragma once

#include "ui_framework/category/UIView_FrameUtil.h"

#include "uikit/UIViewController.h"

// The base of two older screens that do not use the screen framework's build steps: a plain
// controller that turns only to upright portrait (the application's window stays upright).
class YbQXVwCtrlBase : public UIViewController {
public:
    virtual bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const
    {
        return orientation == UIInterfaceOrientationPortrait;
    }
};
