#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

// The chat tab's root screen, which holds the conversation list and the address book pages
// once they exist; so far its header with the title.
class MessageContainerViewController : public ZqBaseViewController {
public:
    void initNavigationHeader() override;
    // Tell the tab bar (the floating button shows only over tab roots).
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
};
