#include "shell/detail/SettingsScreenInstance.h"

#include "shell/settings/YbQXVwCtrlSettingView.h"

namespace shell_detail {

UIViewController* SettingsScreenInstance::createSettingsViewController()
{
    return ZqBaseViewController::create<YbQXVwCtrlSettingView>();
}

} // namespace shell_detail
