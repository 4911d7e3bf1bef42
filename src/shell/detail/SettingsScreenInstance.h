#pragma once

#include "personal_home/SettingsScreen.h"

namespace shell_detail {

// The me tab's settings screen is the shell's YbQXVwCtrlSettingView.
class SettingsScreenInstance final : public SettingsScreen {
public:
    UIViewController* createSettingsViewController() override;
};

} // namespace shell_detail
