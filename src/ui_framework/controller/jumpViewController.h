#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

// A page-jump screen: a back button and the title "页面跳转".
class jumpViewController : public ZqBaseViewController {
public:
    void initNavigationHeader() override;
};
