#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

// The page where a user claims the mobile carrier's data bundle by phone number. So far it shows
// its header with the title and the back button only. Main thread.
class GetUnicomFlowBagViewController : public ZqBaseViewController {
public:
    void initNavigationHeader() override;
};
