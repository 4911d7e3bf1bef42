#pragma once

#include "uikit/UIViewController.h"

// How a screen may be turned; the application's window stays upright, and the older screens
// built on YbQXVwCtrlBase answer the question for whoever asks.
enum class UIInterfaceOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// The base of two older screens that do not use the screen framework's build steps: a plain
// controller that turns only to upright portrait.
class YbQXVwCtrlBase : public UIViewController {
public:
    virtual bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const
    {
        return orientation == UIInterfaceOrientation::Portrait;
    }
};
