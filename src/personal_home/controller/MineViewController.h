#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

class UIButton;

// The me screen, the me tab's root; so far its header with the title and the settings button,
// and the application-centre entry.
class MineViewController : public ZqBaseViewController {
public:
    void initNavigationHeader() override;
    // The application-centre entry below the header, while there is an application list.
    void initContentView() override;
    UIButton* appCenterEntry() const { return m_appCenterEntry; }
    // The settings button: pushes the settings screen.
    void rightHeaderButtonClick(UIButton* button) override;
    // Tell the tab bar (the floating button shows only over tab roots).
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void openAppList();

    UIButton* m_appCenterEntry = nullptr; // owned by the view
};
