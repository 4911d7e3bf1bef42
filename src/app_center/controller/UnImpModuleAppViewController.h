#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

// The screen of a built-in module this program does not contain: one line saying it is coming.
// It has no header; the user leaves it with the system's back gesture or button. Main thread.
class UnImpModuleAppViewController : public ZqBaseViewController {
public:
    void viewDidLoad() override;

private:
    UnImpModuleAppViewController() = default;
    friend class ZqBaseViewController;
};
