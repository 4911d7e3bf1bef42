#include "shell/detail/AppCenterScreenInstance.h"

#include "app_center/ApplicationCenterInteface.h"
#include "shell/core/InterfaceFactory.h"

namespace shell_detail {

UIViewController* AppCenterScreenInstance::createAppListController()
{
    const auto center = InterfaceFactory::factory().interfaceFor<ApplicationCenterInteface>(
        InterfaceFactory::kApplicationCenterInteface);
    return center ? center->createAppListController() : nullptr;
}

} // namespace shell_detail
