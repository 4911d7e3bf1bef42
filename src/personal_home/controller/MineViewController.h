#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

// The me screen, the me tab's root; so far its header with the title and the settings button.
class MineViewController : public ZqBaseViewController {
public:
    void initNavigationHeader() override;
    // The settings button: pushes the settings screen.
    void rightHeaderButtonClick(UIButton* button) override;
    // Tell the tab bar (the floating button shows only over tab roots).
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
};
