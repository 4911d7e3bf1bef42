#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

// The life square's container, the square tab's root screen; so far its header with the title.
class LifeSquareContainerViewController : public ZqBaseViewController {
public:
    void initNavigationHeader() override;
    // Tell the tab bar (the floating button shows only over tab roots).
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Reloads what the screen shows when its tab is tapped again. The screen shows only its
    // header so far, so there is nothing to reload yet.
    virtual void refreshView() {}
};
