#pragma once

#include "login/session/MainTabScreen.h"

namespace shell_detail {

// The login's main tab screen is the shell's MainTabViewController: a login presents it, a
// logout dismisses it (or, when none was made, completes as the default does).
class MainTabScreenInstance final : public MainTabScreen {
public:
    void present(UIViewController* presenter, std::function<void()> completion) override;
    void dismiss(std::function<void()> completion) override;
};

} // namespace shell_detail
