#pragma once

#include "personal_home/AppCenterScreen.h"

namespace shell_detail {

// The me tab's application centre is the application centre module's list, made through the
// module registry.
class AppCenterScreenInstance final : public AppCenterScreen {
public:
    bool hasAppList() const override { return true; }
    UIViewController* createAppListController() override;
};

} // namespace shell_detail
