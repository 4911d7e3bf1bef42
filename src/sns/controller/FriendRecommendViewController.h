#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

// The friend recommendations: for now the header with its title and the back button; the
// recommendations themselves come with the friends module's store. Main thread.
class FriendRecommendViewController : public ZqBaseViewController {
public:
    void initNavigationHeader() override;

private:
    FriendRecommendViewController() = default;
    friend class ZqBaseViewController;
};
