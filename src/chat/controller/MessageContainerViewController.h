#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

class RecentViewController;

// The chat tab's root screen: its header with the title over the conversation list (the
// address book pages join it later).
class MessageContainerViewController : public ZqBaseViewController {
public:
    // Builds the conversation list under the header.
    void initContentView() override;
    void initNavigationHeader() override;
    // Tell the tab bar (the floating button shows only over tab roots).
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    RecentViewController* m_recentViewController = nullptr; // a child: owned by this screen
};
