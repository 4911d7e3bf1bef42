#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

// The login user's followers as a full screen with its title, made through
// ZqBaseViewController::create() and pushed. The followers' list comes with the friends module;
// until then the screen shows its title over an empty page. Main thread.
class MyFansCompleteViewController : public ZqBaseViewController {
public:
    void initNavigationHeader() override;
};
