#include "shell/detail/MainTabScreenInstance.h"

#include "shell/MainTabViewController.h"

namespace shell_detail {

void MainTabScreenInstance::present(UIViewController* presenter, std::function<void()> completion)
{
    presenter->presentViewController(&MainTabViewController::instance(), false, std::move(completion));
}

void MainTabScreenInstance::dismiss(std::function<void()> completion)
{
    if (!MainTabViewController::hasInstance()) {
        MainTabScreen::dismiss(std::move(completion));
        return;
    }
    MainTabViewController::instance().dismiss(std::move(completion));
}

} // namespace shell_detail
