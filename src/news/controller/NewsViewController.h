#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

// The school news, the news tab's root screen; so far its header with the title.
class NewsViewController : public ZqBaseViewController {
public:
    void initNavigationHeader() override;
    // Tell the tab bar (the floating button shows only over tab roots).
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
};
