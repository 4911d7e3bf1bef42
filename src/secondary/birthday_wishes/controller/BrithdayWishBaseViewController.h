#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

// The base of the two birthday screens (the wishes of the day and the wishes received): the
// navigation header's back button and their common title. Main thread.
class BrithdayWishBaseViewController : public ZqBaseViewController {
public:
    void initNavigationHeader() override;
};
