#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

// The conversation list, on the chat tab. It holds no rows yet; loading it is what allows the
// IM link to connect for the logged-in user.
class RecentViewController : public ZqBaseViewController {
public:
    void initServiceData() override;

    // Loads what the IM link needs of the stored conversations on a background queue, then, on
    // the main queue, lets the IM service connect and log in.
    void loadHistoryData();
};
